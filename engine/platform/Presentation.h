#pragma once

// Registers the presentation components with the component registry, so templates and scene files
// can name them: "Animation", "SphereCollider", "BoxCollider", "CapsuleCollider",
// "CharacterController", "SpawnPool", "AudioSource", "Camera", "Renderer", "Light",
// "SceneRenderSettings". Call once at start-up, before content loads; calling again does nothing.

namespace engine {

void RegisterPresentationComponents();

} // namespace engine
