/*
 * Declares one component that serves as a global table of strings, reached through the class and
 * not through an object. The constants are usable as soon as static initialisation is done, but
 * the links and button names start empty and get their values at run time. Code that reads those
 * must therefore run after Awake, or after GetUniversal for the button names alone. Being inline,
 * each static has a single definition however many sources include the header.
 */
#pragma once
#include <string>

#include "platform/scene/Component.h"

// Fixed names shared by all scenes. The file name and the art folders are constants; the
// six outside links are build settings of the scene object and become the statics at
// creation; the button names are assigned by GetUniversal.
class LocalizationScript : public engine::Component {
public:
    // Starts with a slash so it can be appended to a folder path that has none at its end: "saves"
    // becomes "saves/GameData.dat".
    static inline const std::string GAME_DATA_FILE_NAME = "/GameData.dat";
    // Ends with a slash, so a file name can be appended directly.
    static inline const std::string PATH_ART_BUTTONS = "Art/_Mandatory Elements/_Canvas_UI/_UI_Buttons/";
    // Has no closing slash, unlike the buttons path, so a caller must add the separator before a
    // file name.
    static inline const std::string PATH_ART_GAME_LOGOS = "Art/_Mandatory Elements/_Canvas_UI/_UI_Menu_Panels";

    // Assigned in Awake and not const; do not copy it in another static's initialiser, which would
    // run before any Awake.
    static inline std::string LINK_TO_GAME_IN_GOOGLE_PLAY_STORE;
    static inline std::string LINK_TO_ORGANIZATION_IN_GOOGLE_PLAY_STORE;
    static inline std::string LINK_TO_VANTOLO_WEB;
    static inline std::string LINK_TO_VANTOLO_LINKEDIN;
    static inline std::string LINK_TO_VANTOLO_FACEBOOK;
    static inline std::string LINK_TO_VANTOLO_INSTAGRAM;

    // Empty until GetUniversal runs, so a comparison made earlier cannot match a named button.
    static inline std::string BUTTON_START_GAME;
    static inline std::string BUTTON_INFO;
    static inline std::string BUTTON_CLOSE_INFO_MENU_PANEL;
    static inline std::string BUTTON_SHARE;
    static inline std::string BUTTON_OPEN_ADS_BONUS_MENU;
    static inline std::string BUTTON_CLOSE_ADS_BONUS_MENU;
    static inline std::string BUTTON_REWARD_INFO_CONFIRM_OK;
    static inline std::string BUTTON_UPDATE_PLAYSTORE;
    static inline std::string BUTTON_LATER_UPDATE;
    static inline std::string BUTTON_QUIT_GAME;
    static inline std::string BUTTON_CLOSE_QMP;
    static inline std::string BUTTON_CONFIRM_QUIT;
    static inline std::string BUTTON_YES_RATE;
    static inline std::string BUTTON_STAR;
    static inline std::string BUTTON_LATER_RATING;
    static inline std::string BUTTON_NO_RATING;
    static inline std::string BUTTON_MANAGE_SOUND;
    static inline std::string BUTTON_MANAGE_MUSIC;
    static inline std::string BUTTON_NAVIGATE_NEXT_LEVEL_MENU;
    static inline std::string BUTTON_NAVIGATE_PREVIOUS_LEVEL_MENU;
    static inline std::string BUTTON_NAVIGATE_BACK_FOM_LEVELS_MENU;
    static inline std::string BUTTON_LEVEL_ICON;
    static inline std::string BUTTON_PAUSE;
    static inline std::string BUTTON_UNPAUSE;
    static inline std::string BUTTON_WEAPON_CHANGE;
    static inline std::string BUTTON_VIDEO_BONUS_A;
    static inline std::string BUTTON_VIDEO_BONUS_B;
    static inline std::string BUTTON_VIDEO_BONUS_C;
    static inline std::string BUTTON_VIDEO_BONUS_D;
    static inline std::string BUTTON_VIDEO_BONUS_E;
    static inline std::string BUTTON_VIDEO_BONUS_F;
    static inline std::string BUTTON_VIDEO_BONUS_CONTINUE_GAME;
    static inline std::string BUTTON_VIDEO_BONUS_ADS_1;
    static inline std::string BUTTON_VIDEO_BONUS_ADS_2;
    static inline std::string BUTTON_VIDEO_BONUS_ADS_3;
    static inline std::string BUTTON_VIDEO_BONUS_ADS_4;
    static inline std::string BUTTON_VIDEO_BONUS_ADS_5;
    static inline std::string BUTTON_VIDEO_BONUS_ADS_6;
    static inline std::string BUTTON_NOT_CONTINUE_GAME;
    static inline std::string BUTTON_RESTART;
    static inline std::string BUTTON_START_NEXT_LEVEL;
    static inline std::string BUTTON_OPEN_LEVELS_MENU;
    static inline std::string BUTTON_SETTINGS;
    static inline std::string BUTTON_SELECT;

    // The links of this build, from the scene data.
    std::string linkToGameInStore;
    // These instance copies are what Reflect exposes. Changing one after Awake does not reach its
    // static until Awake runs again.
    std::string linkToOrganizationInStore;
    std::string linkToWeb;
    std::string linkToLinkedIn;
    std::string linkToFacebook;
    std::string linkToInstagram;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

    // Static and public, so the button names can be set without a scene object; it leaves the
    // links alone.
    static void GetUniversal();
};
