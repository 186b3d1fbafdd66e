"""The canvas of both scenes: the controller with its references and the panels in drawing
order (later ones above). A panel is a template of its own and one line in PANELS."""
from menus import EPISODES, info_panel, level_icon, levels_menus, quit_panel, start_menu
from overlays import cover, focus_frame, guide_panel, inactive_panel, level_ui_panel, scene_intro, turn_device_card
from pause import pause_panel
from loading import loading_manager
import bonuses
import house_ad
import results
from sharing import SHARE_IMAGE, rate_panel, update_panel

FOLDER = "Prefabs/_Mandatory Elements/_Canvas_UI/"

# name -> builder, in drawing order
PANELS = [
    ("Level UI Panel", level_ui_panel),
    ("Scene Intro", scene_intro),
    ("UI Guide Panel", guide_panel),
    ("Start Menu Panel", start_menu),
    ("Pause Menu Panel", pause_panel),
    ("Levels Menus Container", levels_menus),
    ("Info Menu Panel", info_panel),
    ("Quit Menu Panel", quit_panel),
    ("Succeded Menu Panel", results.succeded_panel),
    ("Failed Menu Panel", results.failed_panel),
    ("Continue Game Menu Panel", bonuses.continue_panel),
    ("Remove Ads Menu Panel", bonuses.ads_bonus_panel),
    ("Reward Info Menu Panel", bonuses.reward_info_panel),
    ("Network Info Menu Panel", bonuses.network_info_panel),
    ("Rate Game GPS Panel", rate_panel),
    ("Info Update Game Menu Panel", update_panel),
    ("UI Cover", cover),
    ("Inactive Panel", inactive_panel),
    ("Focus Frame", focus_frame),
]

# CanvasUI_Script's references, as paths from the canvas.
REFERENCES = {
    "levelUIPanelRef": "Level UI Panel",
    "joystick": "Level UI Panel/Game Controls/Joystick",
    "buttonActiveField": "Level UI Panel/Game Controls/ButtonActiveField",
    "buttonPauseVariant": "Level UI Panel/Button Pause",
    "buttonWeaponChange": "Level UI Panel/Button Weapon Change",
    "hitEffectImageRef": "Level UI Panel/Hit Effect Image",
    "sceneIntro": "Scene Intro",
    "levelNumberLabel": "Scene Intro/Level Number",
    "levelTextLabel": "Scene Intro/Level Caption",
    "uiGuidePanel": "UI Guide Panel",
    "startMenuPanel": "Start Menu Panel",
    "pauseMenuPanel": "Pause Menu Panel",
    "buttonsPanelPause": "Pause Menu Panel/Buttons Panel Pause",
    "buttonsSettingsPanel": "Pause Menu Panel/Buttons Settings Panel",
    "levelsMenusContainer": "Levels Menus Container",
    "levelsMenusPanel": "Levels Menus Container/Levels Menus Panel",
    "arrayOfLevelsMenu": ["Levels Menus Container/Levels Menu Episode %d" % e for e in range(1, EPISODES + 1)],
    "infoMenuPanel": "Info Menu Panel",
    "versionNumberTextLabel": "Info Menu Panel/Card/Version",
    "quitMenuPanel": "Quit Menu Panel",
    "uiCovePanel": "UI Cover",
    "inactivePanel": "Inactive Panel",
    **results.REFERENCES,
    **bonuses.REFERENCES,
    "rateGameGPSPanel": "Rate Game GPS Panel",
    "infoUpdateGameMenuPanel": "Info Update Game Menu Panel",
    "gameShareImage": SHARE_IMAGE,
}


def canvas_ui():
    return {
        "name": "Canvas UI",
        "components": [
            {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1.0},
            {"type": "CanvasUI_Script", **REFERENCES},
        ],
        "children": [{"name": name, "template": FOLDER + name} for name, _ in PANELS],
    }


def templates():
    """resource path -> template document"""
    out = {FOLDER + name: build() for name, build in PANELS}
    out[FOLDER + "Canvas UI"] = canvas_ui()
    out[FOLDER + "Level Icon"] = level_icon()
    out[FOLDER + "Loading Manager"] = loading_manager()
    out[FOLDER + "Canvas Camera"] = results.canvas_camera()
    out[FOLDER + "House Ad Card"] = house_ad.house_ad_card()
    out[FOLDER + "House Ad Banner"] = house_ad.house_ad_banner()
    out[FOLDER + "Turn Device Card"] = turn_device_card()
    return out
