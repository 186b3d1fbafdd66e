"""The continue-game offer, the reward information pages, the ad-loading notice and the
ads-bonus menu with its choice and progress views."""
from widgets import (ICONS, MIDDLE, animator, card, dim_panel, icon_button, image, label, node, rect, stretch,
                     text_node, wide_button)

AD_HOURS = [1, 3, 6, 12, 24, 48]
PAGES = [
    ("A", "Icon Energy", "ENERGY REFILLED", "+100 energy: your tank can run again."),
    ("B", "Icon Health", "REPAIRED", "+100 health for your tank."),
    ("C", "Icon Ammo", "SHELLS A", "60 more shells of weapon A."),
    ("D", "Icon Ammo", "SHELLS B", "30 more shells of weapon B."),
    ("E", "Icon Ammo", "SHELLS C", "20 more shells of weapon C."),
    ("F", "Icon Ammo", "SHELLS D", "40 more shells of weapon D."),
    ("Z Continue Game", "Icon Health", "BACK IN ACTION", "Full repair: the mission goes on."),
    *[("Z Bonus_Ads_%02d" % n, "Icon Ads Free", "NO ADS FOR %d H" % h,
       "No interstitials and no banners for the next %s." % ("hour" if h == 1 else "%d hours" % h))
      for n, h in enumerate(AD_HOURS, 1)],
]


def continue_panel():
    return dim_panel("Continue Game Menu Panel", [
        card("Card", "Panel Offer", (1100, 640), extra=(animator("Dialog"),), children=[
            text_node("Title", "CONTINUE?", 96, rect(pos=(0, 210), size=(1000, 120)), bold=True),
            text_node("Text", "Watch one video to repair your tank and carry on.", 44,
                      rect(pos=(0, 80), size=(960, 120))),
            wide_button("Button Video Bonus Z Continue Game", "WATCH", rect(pos=(0, -70), size=(560, 160)),
                        primary=True),
            node("Video", rect(pos=(-210, -70), size=(80, 80)), image(ICONS + "Icon Video", raycast=False)),
            wide_button("Not Continue Game", "NO, THANKS", rect(pos=(0, -230), size=(400, 130))),
        ]),
    ])


def reward_info_panel():
    pages = [node("Info Bonus " + kind, stretch(), active=False, children=[
        node("Icon", rect(pos=(0, 110), size=(150, 150)), image(ICONS + icon, raycast=False)),
        text_node("Title", title, 66, rect(pos=(-0, -5), size=(900, 90)), bold=True, color="#ffcf3a"),
        text_node("Text", text, 40, rect(pos=(0, -90), size=(880, 80))),
    ]) for kind, icon, title, text in PAGES]
    return dim_panel("Reward Info Menu Panel", [
        card("Card", "Panel Dialog", (960, 480), pos=(0, 60), children=pages),
        wide_button("Button Reward Info Confirm OK", "OK", rect(pos=(0, -280), size=(400, 130)), primary=False),
    ], controller="Reward Info Menu Panel")


def network_info_panel():
    # Below the HUD's top rows and narrow enough to pass the ammunition count on a 4:3 screen.
    return node("Network Info Menu Panel", rect((0.5, 1), (0, -400), (660, 150), safe=True),
                image("Art/_Mandatory Elements/_Canvas_UI/_UI_Menu_Panels/Panel Notice"),
                animator("Network Info Menu Panel"), active=False, children=[
                    node("Icon", rect(pos=(-250, 0), size=(90, 90)), image(ICONS + "Icon Video", raycast=False)),
                    text_node("Text", "Loading a video... try again in a moment", 36,
                              rect(pos=(50, 0), size=(500, 120)), bold=True),
                    text_node("DebugText", "", 20, rect(pos=(0, -100), size=(660, 40))) | {"active": False},
                ])


def ads_bonus_panel():
    choices = [wide_button("Button Video Bonus Z Ads_%02d" % n, "x%d = %d h" % (n, h),
                           rect(pos=(-430 + (i % 3) * 430, -20 - (i // 3) * 170), size=(400, 130)), icon="Icon Video")
               for i, (n, h) in enumerate(zip(range(1, 7), AD_HOURS))]
    planned = [node("Planned Ad %d" % (i + 1), rect(pos=(-375 + i * 150, 60), size=(120, 120)),
                    image(ICONS + "Icon Video", raycast=False), active=False) for i in range(6)]
    shown = [node("Shown Ad %d" % (i + 1), rect(pos=(-375 + i * 150, 60), size=(120, 120)),
                  image(ICONS + "Icon Ad Watched", raycast=False), active=False) for i in range(6)]
    progress = node("Progress View", stretch(), active=False, children=[
        *planned, *shown,
        text_node("Shown Ads Counter", "x 0", 64, rect(pos=(-120, -90), size=(260, 90)), bold=True),
        text_node("Shown Ads Hours", "=   0 h", 64, rect(pos=(160, -90), size=(320, 90)), bold=True,
                  color="#ffcf3a"),
        {"name": "Button Keep Earned Hours", "components": [
            rect(pos=(0, -230), size=(400, 130)), image("Art/_Mandatory Elements/_Canvas_UI/_UI_Buttons/Button Wide"),
            {"type": "Button", "onClick": [{"targetName": "Canvas UI", "component": "CanvasUI_Script",
                                            "operation": "ReactWhenRewardedAdResultIsFailed"}]}],
         "children": [text_node("Label", "STOP HERE", 46, stretch(), bold=True)]},
    ])
    return dim_panel("Remove Ads Menu Panel", [
        card("Card", "Panel Ads Bonus", (1400, 820), extra=(animator("Dialog"),), children=[
            text_node("Title", "PLAY WITHOUT ADS", 80, rect(pos=(0, 320), size=(1300, 100)), bold=True),
            # Caption and value centred as a pair.
            text_node("Caption", "Ad-free time left:", 40, rect(pos=(-270, 225), size=(600, 60)), align=5),
            text_node("Collected Total", "0 h  0 min", 48, rect(pos=(250, 225), size=(400, 60)), bold=True,
                      align=3, color="#ffcf3a"),
            node("Initial View", stretch(), children=[
                text_node("Text", "Watch videos in a row: the more, the longer.", 40,
                          rect(pos=(0, 150), size=(1200, 60))),
                *choices]),
            progress,
            icon_button("Button Close Ads Menu Panel", "Icon Close", rect((1, 1), (-40, -40), (120, 120))),
        ]),
    ])


REFERENCES = {
    "continueGameMenuPanel": "Continue Game Menu Panel",
    "rewardInfoMenuPanel": "Reward Info Menu Panel",
    "arrayOfBonusesInfoPanels": ["Reward Info Menu Panel/Card/Info Bonus " + p[0] for p in PAGES],
    "networkInfoMenuPanel": "Network Info Menu Panel",
    "DebugText_Label": "Network Info Menu Panel/DebugText",
    "removeAdsMenuPanel": "Remove Ads Menu Panel",
    "bonusAdsInitialView": "Remove Ads Menu Panel/Card/Initial View",
    "bonusAdsProgressIndicator": "Remove Ads Menu Panel/Card/Progress View",
    "shownAdsCounterLabel": "Remove Ads Menu Panel/Card/Progress View/Shown Ads Counter",
    "shownAdsHoursLabel": "Remove Ads Menu Panel/Card/Progress View/Shown Ads Hours",
    "collectedTotalAdsBonusLabel": "Remove Ads Menu Panel/Card/Collected Total",
    "arrayOfPlannedAds": ["Remove Ads Menu Panel/Card/Progress View/Planned Ad %d" % (i + 1) for i in range(6)],
    "arrayOfShownAds": ["Remove Ads Menu Panel/Card/Progress View/Shown Ad %d" % (i + 1) for i in range(6)],
}
