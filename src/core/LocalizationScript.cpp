/*
 * Fills the static strings that the rest of the program reads for links and button names. The
 * links take two steps: Reflect exposes the instance strings by field name, and Awake copies them
 * into the statics. Awake then calls GetUniversal, which assigns the button names from literals.
 * The statics are shared, so if a second instance wakes, its links replace the first one's.
 */
#include "core/LocalizationScript.h"

#include "platform/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(LocalizationScript);

// The quoted keys are the names the visitor sees, so a changed key is a different field to it even
// if the member stays the same.
void LocalizationScript::Reflect(engine::FieldVisitor& v)
{
    v.Field("linkToGameInStore", linkToGameInStore);
    v.Field("linkToOrganizationInStore", linkToOrganizationInStore);
    v.Field("linkToWeb", linkToWeb);
    v.Field("linkToLinkedIn", linkToLinkedIn);
    v.Field("linkToFacebook", linkToFacebook);
    v.Field("linkToInstagram", linkToInstagram);
}

// Needs the instance strings to be filled beforehand. They are copied as they stand, so a link
// left empty gives an empty static without any error.
void LocalizationScript::Awake()
{
    LINK_TO_GAME_IN_GOOGLE_PLAY_STORE = linkToGameInStore;
    LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE = linkToOrganizationInStore;
    LINK_TO_VANTOLO_WEB = linkToWeb;
    LINK_TO_VANTOLO_LINKEDIN = linkToLinkedIn;
    LINK_TO_VANTOLO_FACEBOOK = linkToFacebook;
    LINK_TO_VANTOLO_INSTAGRAM = linkToInstagram;
    GetUniversal();
}

// Assigns nothing but literals, so calling it again gives the same result. Case and spaces are
// part of each value.
void LocalizationScript::GetUniversal()
{
    BUTTON_START_GAME = "Button Start Game";
    BUTTON_INFO = "Button Info";
    BUTTON_CLOSE_INFO_MENU_PANEL = "Button Close IMP";
    BUTTON_SHARE = "Button Share";
    BUTTON_OPEN_ADS_BONUS_MENU = "Button Open Ads Bonuse Menu";
    BUTTON_CLOSE_ADS_BONUS_MENU = "Button Close Ads Menu Panel";
    BUTTON_REWARD_INFO_CONFIRM_OK = "Button Reward Info Confirm OK";
    BUTTON_UPDATE_PLAYSTORE = "Button Update PlayStore";
    BUTTON_LATER_UPDATE = "Button Later Update";
    BUTTON_QUIT_GAME = "Button Quit Game";
    BUTTON_CLOSE_QMP = "Button Close QMP";
    BUTTON_CONFIRM_QUIT = "Button Confirm Quit";
    BUTTON_YES_RATE = "Button Yes Rate";
    BUTTON_STAR = "Button star";
    BUTTON_LATER_RATING = "Button Later Rating";
    BUTTON_NO_RATING = "Button No Rating";
    BUTTON_MANAGE_SOUND = "Button Manage Sound";
    BUTTON_MANAGE_MUSIC = "Button Manage Music";
    BUTTON_NAVIGATE_NEXT_LEVEL_MENU = "Button Navigate Next Level Menu";
    BUTTON_NAVIGATE_PREVIOUS_LEVEL_MENU = "Button Navigate Previous Level Menu";
    BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU = "Button Navigate Back From Levels Menu";
    // Lacks the "Button" prefix of the names around it, so a test on that prefix would miss it.
    BUTTON_LEVEL_ICON = "Level Icon";
    BUTTON_PAUSE = "Button Pause";
    BUTTON_UNPAUSE = "Button Unpause";
    BUTTON_WEAPON_CHANGE = "Button Weapon Change";
    BUTTON_VIDEO_BONUS_A = "Button Video Bonus A";
    BUTTON_VIDEO_BONUS_B = "Button Video Bonus B";
    BUTTON_VIDEO_BONUS_C = "Button Video Bonus C";
    BUTTON_VIDEO_BONUS_D = "Button Video Bonus D";
    BUTTON_VIDEO_BONUS_E = "Button Video Bonus E";
    BUTTON_VIDEO_BONUS_F = "Button Video Bonus F";
    BUTTON_VIDEO_BONUS_CONTINUE_GAME = "Button Video Bonus Z Continue Game";
    // The text has two digits where the member's suffix has one, so the name cannot be built by
    // appending the plain number.
    BUTTON_VIDEO_BONUS_ADS_1 = "Button Video Bonus Z Ads_01";
    BUTTON_VIDEO_BONUS_ADS_2 = "Button Video Bonus Z Ads_02";
    BUTTON_VIDEO_BONUS_ADS_3 = "Button Video Bonus Z Ads_03";
    BUTTON_VIDEO_BONUS_ADS_4 = "Button Video Bonus Z Ads_04";
    BUTTON_VIDEO_BONUS_ADS_5 = "Button Video Bonus Z Ads_05";
    BUTTON_VIDEO_BONUS_ADS_6 = "Button Video Bonus Z Ads_06";
    BUTTON_NOT_CONTINUE_GAME = "Not Continue Game";
    BUTTON_RESTART = "Button Restart";
    BUTTON_START_NEXT_LEVEL = "Button Start Next Level";
    BUTTON_OPEN_LEVELS_MENU = "Button Open Levels Menu";
    BUTTON_SETTINGS = "Button Settings";
    BUTTON_SELECT = "Button Select";
}
