#pragma once

// Registers the presentation components with the component registry, so templates and scene files
// can name them: "Animation", "SphereCollider", "BoxCollider", "CapsuleCollider",
// "CharacterController", "SpawnPool", "AudioSource", "Camera", "Renderer", "Light",
// "SceneRenderSettings". Call once at start-up, before content loads; calling again does nothing.

namespace engine {

class Engine;

void RegisterPresentationComponents();

// Registers the components (as above) and hooks the services into the engine's frame: the movie
// title card at the start of each frame, the physics step (trigger notices) after every fixed step,
// the render pass after the late hooks, and the input's next frame at the end of each frame (so
// events fed between two frames are read by the next). Call once for each engine the game or a test
// runs.
void AttachPresentation(Engine& engine);

} // namespace engine
