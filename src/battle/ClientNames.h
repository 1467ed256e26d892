#pragma once

// Every clip, template, resource, layer and object name the presentation side asks the content pack
// for, in one place, so the pack's own test can check that each exists.

#include <array>
#include <string_view>

namespace qorn::ClientNames {

// Resource paths and their prefixes.
inline constexpr std::string_view kCharacterPrefix = "Character/"; // + avatar resource name or monster prefab
inline constexpr std::string_view kWeaponPrefix = "Weapon/";       // + resource name + suffix
inline constexpr std::string_view kWeaponLeftSuffix = "_L";
inline constexpr std::string_view kWeaponRightSuffix = "_R";
inline constexpr std::string_view kAnimationPrefix = "Animation/"; // + weapon type name
inline constexpr std::string_view kHitFlashMaterial = "Material/hit_flash_shadow";
inline constexpr std::string_view kTargetMark = "Character/target";

// UI pool templates (spawned as "UI/" + name).
inline constexpr std::string_view kAttackTimer = "AttackTimer";
inline constexpr std::string_view kTextPenetration = "Text Penetration";
inline constexpr std::string_view kTextPerfectDefence = "Text Perfect Defence";
inline constexpr std::string_view kTextDefence = "Text Defence";
inline constexpr std::string_view kTextCritical = "Text Critical Damage";
inline constexpr std::string_view kTextMiss = "Text Miss Damage";
inline constexpr std::string_view kTextPhysics = "Text Physics Damage";
inline constexpr std::string_view kTextPure = "Text Pure Damage";
inline constexpr std::string_view kTextDot = "Text Dot";
inline constexpr std::string_view kTextInvincible = "Text Invincible";
inline constexpr std::string_view kTextHeal = "Text Heal";
inline constexpr std::array<std::string_view, 10> kFloatingTexts = {
    kTextPenetration, kTextPerfectDefence, kTextDefence, kTextCritical,   kTextMiss,
    kTextPhysics,     kTextPure,           kTextDot,     kTextInvincible, kTextHeal};

// Pooled sounds (spawned as "Sound/" + name).
inline constexpr std::array<std::string_view, 2> kAttackSounds = {"Sword Whoosh 01", "Sword Whoosh 03"};
inline constexpr std::array<std::string_view, 3> kBeAttackedSounds = {
    "Sword Cut Through Flesh 03", "Sword Stab Through Flesh 01", "Sword Stab Through Flesh 02"};
inline constexpr std::string_view kBlockSound = "sword_block_02_2";
inline constexpr std::string_view kPushSound = "QN_axe_Attack_3";
inline constexpr std::array<std::string_view, 4> kRunSounds = {"footstep01", "footstep02", "footstep03",
                                                               "footstep04"};

// Objects, layers, tags, panels, shader parameters and localisation keys.
inline constexpr std::string_view kActorObject = "Actor";
inline constexpr std::string_view kUpperHeadPoint = "UpperHead_Point";
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kPlayerLayer = "Player";
inline constexpr std::string_view kBackgroundLayer = "Background";
inline constexpr std::string_view kDamagePanel = "Panel Damage";
inline constexpr std::string_view kWarningPanel = "Panel Warning";
inline constexpr std::string_view kShadowHeight = "_ShadowHeight";
inline constexpr std::string_view kInvincibleKey = "invincible";

// Component type names the actor templates use.
inline constexpr std::string_view kAvatarControllerType = "AvatarController";
inline constexpr std::string_view kAnimationControllerType = "AnimationController";
inline constexpr std::string_view kClientActorType = "ClientActor";

} // namespace qorn::ClientNames
