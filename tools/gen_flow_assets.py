#!/usr/bin/env python3
"""Writes the app flow's scenes (assets/Scenes), their backgrounds (assets/Background) and the start-up,
character creation and settings panels (assets/UI), laid out like the framework's templates (see
gen_ui_templates.py, whose helpers it uses). Run from the repository root; commit the output."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_templates import CAPTION, button, label, obj, panel_base, sprite, tween_alpha  # noqa: E402
from gen_stage_templates import on_background  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# The character creation offers the first weapon of every kind and the three first-tier avatars for
# free; the higher-tier avatars are shown locked.
START_WEAPONS = [11001, 12001, 13001, 14001]
START_AVATARS = [(21001, True), (21002, True), (21003, True), (21004, False), (21005, False), (21006, False)]


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
            "components": [{"type": "Camera"}]}


def preview_camera():
    # Faces the preview hero (who faces +z on the spawn) from above the lists, so the whole hero shows
    # in the upper part of the screen while the choice lists fill the lower part.
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.5, 4.6], "rotation": [15, 180, 0],
            "components": [{"type": "Camera"}]}


def preview_light():
    # From behind the camera: the hero's front, which faces the camera, is the lit side.
    return {"name": "Directional Light", "rotation": [40, 160, 0],
            "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.0}]}


def marker(name, position=(0, 0, 0)):
    return {"name": name, "position": list(position)}


def scene(objects):
    return {"objects": objects}


def scenes():
    out = {
        "CI": scene([camera(), {"name": "Singletons", "id": "builder", "components": [{"type": "SingletonBuilder"}]},
                     {"name": "CI", "components": [{"type": "CI", "builder": {"ref": "builder"}}]}]),
        "Policy": scene([camera(), {"name": "Policy", "components": [{"type": "Policy"}]}]),
        "Login": scene([camera(), {"name": "Login", "components": [{"type": "Login"}]}]),
        "Create Character": scene([preview_camera(), preview_light(), {"name": "Create Character", "components": [{
            "type": "CreateCharacter",
            "weaponIds": [{"id": i, "unlock": True} for i in START_WEAPONS],
            "avatarIds": [{"id": i, "unlock": u} for i, u in START_AVATARS],
            "startWeaponIndex": 0, "startAvatarIndex": 0}]}]),
        "Loading": scene([camera(), {"name": "Loading", "components": [{"type": "Loading"}]}]),
        # The advert test harness; no road of the game leads here.
        "Sample Advertisement": scene([camera(), {"name": "Sample Advertisement",
                                                  "components": [{"type": "Sample_Advertisement"}]}]),
    }
    # The stage scenes hold their stage component and the spawn point that scene switches name; the
    # stage builds its rooms and camera itself. (The tutorial's scene is written by gen_tutorial_scene.py.)
    for name, stage in [("Lobby", "Lobby"), ("Dungeon", "Dungeon"), ("Challenge", "Challenge"),
                        ("ChampionMode", "ChampionMode"), ("Checkpoint", "CheckPoint")]:
        out[name] = scene([marker("Spawn Default"), {"name": stage, "components": [{"type": stage}]}])
    out["Town"] = scene([camera(), marker("Spawn Default")])
    # The avatar choice looks at the preview hero from the front, a little closer than the creation does.
    out["Avatar Select"] = scene([
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.3, 4.2], "rotation": [10, 180, 0],
         "components": [{"type": "Camera"}]},
        preview_light(), marker("Spawn Default"),
        {"name": "Avatar Select", "components": [{"type": "AvatarSelect"}]}])
    for name, data in out.items():
        write(os.path.join("Scenes", name + ".json"), data)


def backgrounds():
    ground = {"name": "Ground", "scale": [20, 1, 20], "components": [
        {"type": "Renderer", "kind": "Mesh", "mesh": "Primitive/Plane",
         "materials": [{"shader": "Standard", "properties": {"_Color": [0.25, 0.27, 0.3, 1.0]}}]}]}
    write("Background/bg_login.template.json", on_background({"name": "bg_login", "children": [dict(ground)]}))
    write("Background/BG_CharacterSelect.template.json",
          on_background({"name": "BG_CharacterSelect", "children": [dict(ground), marker("Spawn")]}))


def full_screen(name, sprite_name, depth=0, color=None):
    return obj(name, [sprite(sprite_name, 1280, 720, depth, color=color, sliced=False)])


def panel_ci():
    logo = obj("Logo", [label(text="QORN", size=96, w=600, h=140, depth=3, color="FFE27A")], oid="logo",
               active=False)
    return obj("Panel CI", [{"type": "UIPanel", "depth": 1},
                            panel_base("Main", "None", False, "UIPanelCI", ci={"ref": "logo"},
                                       nextScene="Login")],
               [full_screen("Background", "white", color="101418"), logo])


def panel_login():
    tap = obj("Button Login", [{"type": "UIBoxCollider", "size": [1280, 720, 0]},
                               {"type": "UIButton", "onClick": ["Login"]}], oid="login", active=False)
    state = obj("State", [label(text="", size=30, w=600, h=50, depth=4)], position=[0, -220, 0], oid="state")
    title = obj("Title", [label(text="QORN", size=96, w=600, h=140, depth=3, color="FFE27A")],
                position=[0, 60, 0])
    settings = obj("Button Settings", [sprite("button_grey", 90, 70, 6), {"type": "UIBoxCollider", "size": [90, 70, 0]},
                                       {"type": "UIButton", "onClick": ["ShowPanel"]}, {"type": "UIButtonSettings"}],
                   [obj("Label", [label(key="settings_title", size=18, w=84, h=50, depth=7, color=CAPTION)])],
                   position=[570, 300, 0])
    return obj("Panel Login", [{"type": "UIPanel", "depth": 1},
                               panel_base("Main", "None", False, "UIPanelLogin", buttonLogin={"ref": "login"},
                                          labelState={"ref": "state"}), tween_alpha()],
               [full_screen("Background", "gradient", color="203040"), title, state, tap, settings])


def panel_policy():
    service = button("Button Service", "button_blue", "OnCheckService", [-170, -80, 0], 300, 80,
                     key="policy_agree_service", oid="service")
    privacy = button("Button Private", "button_blue", "OnCheckPrivate", [170, -80, 0], 300, 80,
                     key="policy_agree_private", oid="private")
    window = obj("Window", [], [
        obj("Background", [sprite("popup", 760, 420, 1, border=24), {"type": "UIBoxCollider", "size": [760, 420, 0]}]),
        obj("Title", [label(key="policy_title", size=34, w=700, h=54, depth=3, color="FFE27A")],
            position=[0, 150, 0]),
        obj("Message", [label(key="policy_message", size=24, w=680, h=140, depth=3, extra={"multiLine": True})],
            position=[0, 40, 0]),
        service, privacy])
    return obj("Panel Policy", [{"type": "UIPanel", "depth": 20},
                                panel_base("Popup", "None", True, "UIPanelPolicy", buttonService={"ref": "service"},
                                           buttonPrivate={"ref": "private"}), tween_alpha()], [window])


def choice_list(name, grid_id, view_id, y):
    # The first cell sits at the view's left edge: a list on a page that is hidden when it is filled
    # cannot be scrolled to its start then, so it must start there already.
    grid = obj("Grid", [{"type": "UIGrid", "cellWidth": 170, "cellHeight": 190, "pivot": "Left"}],
               position=[-445, 0, 0], oid=grid_id)
    view = obj(name, [{"type": "UIPanel", "depth": 12, "clipping": "Clip", "clipRegion": [0, 0, 1060, 210]},
                      {"type": "UIScrollView", "movement": "Horizontal"}], [grid], position=[0, y, 0], oid=view_id)
    return view


def page_title(key):
    return obj("Title", [label(key=key, size=34, w=700, h=54, depth=3)], position=[0, 300, 0])


def panel_create_character():
    # The preview hero stands in the open upper part of the screen; the choices sit on a strip below.
    name_input = obj("Name Input", [sprite("input", 460, 70, 5), {"type": "UIBoxCollider", "size": [460, 70, 0]},
                                    {"type": "UIInput", "label": {"ref": "nameLabel"}, "characterLimit": 16,
                                     "defaultText": ""}],
                     [obj("Label", [label(text="", size=30, w=440, h=56, depth=6, color="1E2A38")],
                          oid="nameLabel"),
                      # The rule the name check applies, said before the player types.
                      obj("Rule", [label(key="create_character_name_rule", size=22, w=460, h=30, depth=6,
                                         color="E8E8E8")], position=[0, -58, 0])],
                     position=[0, -150, 0], oid="nameInput")
    pages = [
        obj("Page Avatar", [], [page_title("create_character_avatar"),
                                choice_list("Avatar List", "gridAvatar", "viewAvatar", -150)], oid="page0"),
        obj("Page Weapon", [], [page_title("create_character_weapon"),
                                choice_list("Weapon List", "gridWeapon", "viewWeapon", -150)], oid="page1",
            active=False),
        obj("Page Name", [], [page_title("create_character_name"), name_input], oid="page2", active=False),
    ]
    nav = [
        button("Button Next", "button_green", "OnNext", [500, -310, 0], 200, 64, key="common_next"),
        button("Button Cancel", "button_grey", "OnBack", [-500, -310, 0], 200, 64, key="common_back", oid="cancel"),
    ]
    fields = {"selectTaps": [{"ref": "page0"}, {"ref": "page1"}, {"ref": "page2"}], "buttonCancel": {"ref": "cancel"},
              "nameInput": {"ref": "nameInput"}, "gridAvatar": {"ref": "gridAvatar"},
              "gridWeapon": {"ref": "gridWeapon"}, "scrollViewAvatar": {"ref": "viewAvatar"},
              "scrollViewWeapon": {"ref": "viewWeapon"}}
    strips = [obj("Title Strip", [sprite("panel_dark", 760, 70, 0, color="FFFFFFC0")], position=[0, 300, 0]),
              obj("Choice Strip", [sprite("panel_dark", 1280, 330, 0, color="FFFFFFC0")], position=[0, -195, 0])]
    return obj("Panel CreateCharacter", [{"type": "UIPanel", "depth": 10},
                                         panel_base("Main", "None", False, "UIPanelCreateCharacter", **fields)],
               strips + pages + nav)


def toggle_create_avatar():
    # The item slot is made under "Image Pivot" at run time and takes the taps on the icon (its best
    # stats); the bar below is either the choice toggle or, for a locked entry, the advert button.
    # The highlight hangs under the toggle, so a locked entry (no toggle) never shows it.
    selected = obj("Selected", [sprite("frame", 162, 202, 13, color="FFE27A"), tween_alpha(0.1, 0)],
                   position=[0, 70, 0], oid="selected")
    toggle_on = obj("On", [sprite("button_green", 132, 40, 17), tween_alpha(0.1, 0)], oid="toggleOn")
    choose = obj("Label", [label(key="create_character_choose", size=18, w=120, h=30, depth=18, color="1B1F27")])
    check = obj("Toggle Check", [sprite("button_grey", 132, 40, 16),
                                 {"type": "UIBoxCollider", "size": [132, 40, 0]}, {"type": "UIDragScrollView"},
                                 {"type": "UIToggleDefault", "tweens": [{"ref": "toggleOn"}, {"ref": "selected"}],
                                  "onSelect": ["ChangeAvatar"]}],
                [selected, toggle_on, choose], position=[0, -70, 0], oid="toggleCheck")
    ads = button("Button Ads", "button_blue", "ShowAds", [0, -70, 0], 132, 40, depth=16,
                 key="create_character_watch_ad", size=18, oid="buttonAds", active=False)
    ads["children"].append(obj("Lock", [sprite("lock", 36, 36, 19, sliced=False)], position=[52, 120, 0]))
    return obj("Toggle CreateAvatar", [sprite("slot", 150, 190, 14), {"type": "UIBoxCollider", "size": [150, 190, 0]},
                                       {"type": "UIDragScrollView"},
                                       {"type": "UIAvatarSelect", "labelName": {"ref": "name"},
                                        "imagePivot": {"ref": "pivot"}, "toggleCheck": {"ref": "toggleCheck"},
                                        "buttonAds": {"ref": "buttonAds"}}],
               [obj("Name", [label(text="", size=20, w=140, h=30, depth=16)], position=[0, -34, 0], oid="name"),
                obj("Image Pivot", [], position=[0, 30, 0], oid="pivot"), check, ads])


def toggle(name, key, handler, pos, oid, group=0, text=None, w=300):
    check = obj("Check", [sprite("check", 36, 36, 24, sliced=False)], position=[-w / 2 + 28, 0, 0], oid=oid + "Check")
    caption = obj("Label", [label(key=key, text=text, size=22, w=w - 70, h=40, depth=24, color=CAPTION,
                                  extra={"pivot": "Left"})], position=[-w / 2 + 56, 0, 0])
    return obj(name, [sprite("button_grey", w, 52, 22), {"type": "UIBoxCollider", "size": [w, 52, 0]},
                      {"type": "UIToggle", "group": group, "activeSprite": {"ref": oid + "Check"},
                       "onChange": [handler]}],
               [check, caption], position=pos, oid=oid)


def slider(name, handler, pos, oid, caption_key):
    # The caption row above the bar: what the bar sets on the left, how far it stands (the slider writes
    # it) on the right. The fill grows from the bar's left end, its pivot.
    x, y = pos[0], pos[1]
    caption = obj(name + " Label", [label(key=caption_key, size=20, w=280, h=30, depth=22, extra={"pivot": "Left"})],
                  position=[x - 140, y + 28, 0])
    value = obj(name + " Value", [label(text="", size=20, w=80, h=30, depth=22, extra={"pivot": "Right"})],
                position=[x + 140, y + 28, 0], oid=oid + "Value")
    # A bright amber fill on the dark track, both keeping the atlas picture's rounded ends.
    fill = obj("Fill", [sprite("bar_fill", 280, 24, 24, color="F0C040", border=None, extra={"pivot": "Left"})],
               position=[-140, 0, 0], oid=oid + "Fill")
    bar = obj(name, [sprite("bar_back", 280, 24, 23, border=None), {"type": "UIBoxCollider", "size": [280, 40, 0]},
                     {"type": "UISlider", "foregroundWidget": {"ref": oid + "Fill"}, "valueLabel": {"ref": oid + "Value"},
                      "onChange": [handler]}],
              [fill], position=pos, oid=oid)
    return [caption, value, bar]


def column(name, x, title_key, children, component):
    title = obj("Title", [label(key=title_key, size=28, w=360, h=44, depth=22, color="FFE27A")],
                position=[0, 230, 0])
    return obj(name, [component], [title] + children, position=[x, 0, 0])


LANGUAGES = [("English", "English"), ("Korean", "한국어"), ("Japanese", "日本語"), ("Spanish", "Español")]


def panel_settings():
    info = column("Page Information", -410, "settings_information", [
        obj("User Id", [label(text="", size=22, w=360, h=40, depth=22)], position=[0, 180, 0], oid="userId"),
        button("Button Google", "button_blue", "OnButtonGoogle", [0, 120, 0], 300, 56, depth=25, key="login_google_plus",
               oid="google", label_id="googleLabel", size=22),
        button("Button Coupon", "button_blue", "OnRegistrationCoupon", [0, 55, 0], 300, 56, depth=25, key="settings_coupon",
               oid="coupon", size=22),
        button("Button Recommend", "button_blue", "OnRecommand", [0, -10, 0], 300, 56, depth=25, key="settings_recommend",
               size=22),
        button("Button Report", "button_blue", "OnReport", [0, -75, 0], 300, 56, depth=25, key="settings_report", size=22),
        button("Button Terms", "button_grey", "OnTermsofUse", [0, -140, 0], 300, 56, depth=25, key="settings_terms", size=22),
        button("Button Privacy", "button_grey", "OnPrivacyPolicy", [0, -205, 0], 300, 56, depth=25, key="settings_privacy",
               size=22),
    ], {"type": "UIPageSettingsInformation", "labelUserId": {"ref": "userId"},
        "labelButtonGoogle": {"ref": "googleLabel"}, "buttonGoogleLogin": {"ref": "google"},
        "buttonCoupon": {"ref": "coupon"}})
    graphic_children = []
    y = 180
    for i, (key, handler) in enumerate([("settings_quality_high", "OnHighQuality"),
                                        ("settings_quality_middle", "OnMiddleQuality"),
                                        ("settings_quality_low", "OnLowQuality")]):
        graphic_children.append(toggle("Quality %d" % i, key, handler, [0, y, 0], "quality%d" % i, group=11))
        y -= 56
    for i, (key, handler) in enumerate([("settings_frame_60", "OnFrameChange60"),
                                        ("settings_frame_30", "OnFrameChange30"),
                                        ("settings_frame_24", "OnFrameChange24")]):
        graphic_children.append(toggle("Frame %d" % i, key, handler, [0, y, 0], "frame%d" % i, group=12))
        y -= 56
    graphic_children.append(toggle("Mute", "settings_mute", "OnMute", [0, y, 0], "mute"))
    graphic_children += slider("Music", "SetVolumeBGM", [0, y - 72, 0], "music", "settings_music")
    graphic_children += slider("Fx", "SetVolumeEffect", [0, y - 134, 0], "fx", "settings_fx")
    graphic = column("Page Graphic Sound", 0, "settings_graphic_sound", graphic_children, {
        "type": "UIPageSettingsGraphicSound",
        "toggleQualitys": [{"ref": "quality%d" % i} for i in range(3)],
        "toggleFrames": [{"ref": "frame%d" % i} for i in range(3)],
        "toggleMute": {"ref": "mute"}, "sliderMusic": {"ref": "music"}, "sliderFX": {"ref": "fx"}})
    play_children = []
    y = 180
    for i, (name, shown) in enumerate(LANGUAGES):
        play_children.append(toggle("Language " + name, None, "OnLanguage", [0, y, 0], "lang%d" % i, group=13,
                                    text=shown))
        y -= 56
    play_children.append(toggle("Vibrate", "settings_vibrate_off", "OnVibrate", [0, y - 20, 0], "vibrate"))
    play_children.append(toggle("Push Alarm", "settings_push_off", "OnPushAlarm", [0, y - 76, 0], "push"))
    play = column("Page Play", 410, "settings_play", play_children, {
        "type": "UIPageSettingsPlay", "toggles": [{"ref": "lang%d" % i} for i in range(len(LANGUAGES))],
        "languages": [name for name, _ in LANGUAGES], "toggleViberator": {"ref": "vibrate"},
        "togglePushAlarm": {"ref": "push"}})
    window = obj("Window", [], [
        obj("Background", [sprite("popup", 1240, 660, 20, border=24),
                           {"type": "UIBoxCollider", "size": [1240, 660, 0]}]),
        obj("Title", [label(key="settings_title", size=34, w=600, h=54, depth=22, color="FFE27A")],
            position=[0, 295, 0]),
        info, graphic, play,
        button("Button Close", "button_red", "OnClose", [560, 290, 0], 90, 56, depth=25, key="common_close", size=20)])
    return obj("Panel Settings", [{"type": "UIPanel", "depth": 30},
                                  panel_base("Popup", "None", True, "UIPanelSettings"), tween_alpha()], [window])


def panel_coupon():
    coupon_input = obj("Coupon Input", [sprite("input", 520, 70, 45), {"type": "UIBoxCollider", "size": [520, 70, 0]},
                                        {"type": "UIInput", "label": {"ref": "couponLabel"}, "characterLimit": 64}],
                       [obj("Label", [label(text="", size=28, w=500, h=56, depth=46)], oid="couponLabel")],
                       position=[0, 20, 0], oid="couponInput")
    window = obj("Window", [], [
        obj("Background", [sprite("popup", 680, 360, 40, border=24), {"type": "UIBoxCollider", "size": [680, 360, 0]}]),
        obj("Title", [label(key="coupon_popup_title_2", size=32, w=600, h=50, depth=42, color="FFE27A")],
            position=[0, 130, 0]),
        coupon_input,
        button("Button Register", "button_blue", "OnRegistration", [120, -110, 0], 200, 70, depth=45, key="coupon_register"),
        button("Button Close", "button_grey", "OnClose", [-120, -110, 0], 200, 70, depth=45, key="common_close")])
    return obj("Panel CouponRegistration", [{"type": "UIPanel", "depth": 40},
                                            panel_base("Popup", "None", True, "UIPanelCouponRegistration",
                                                       couponInput={"ref": "couponInput"}), tween_alpha()], [window])


def templates():
    for make in [panel_ci, panel_login, panel_policy, panel_create_character, toggle_create_avatar, panel_settings,
                 panel_coupon]:
        t = make()
        write(os.path.join("UI", t["name"] + ".template.json"), t)


def main():
    scenes()
    backgrounds()
    templates()


if __name__ == "__main__":
    main()
