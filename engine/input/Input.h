#pragma once

// Touch and device input of one frame. The backend (or a test) feeds it: BeginFrame() once at the
// start of every frame, then the events of that frame. Game code only reads.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase : std::uint8_t {
    Began,      // the finger went down this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move this frame
    Ended,      // it went up this frame
    Canceled,   // the system took it away this frame
};

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame (the drag of this frame)
    glm::vec2 startPosition{0.0f}; // where the finger went down
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // The process-wide input of the running app.
    static Input& Instance();

    // Reading, for game code.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    std::span<const Touch> touches() const { return touches_; }
    // The touch of this finger, or null when it is not down (nor went up this frame).
    const Touch* FindTouch(int fingerId) const;
    // The device's back key (Escape on a desktop keyboard) went down in this frame.
    bool backKeyDown() const { return backKeyDown_; }
    // The developer's capture key (F10 on a desktop keyboard) went down in this frame.
    bool captureKeyDown() const { return captureKeyDown_; }
    // A mouse wheel's turn in this frame, in notches (positive away from the user), and the pointer's
    // screen point when it turned; 0 without a turn.
    float scrollDelta() const { return scroll_; }
    glm::vec2 scrollPosition() const { return scrollAt_; }
    // The whole movement of this finger since it went down.
    glm::vec2 DragOf(const Touch& touch) const { return touch.position - touch.startPosition; }

    // Feeding, for the backend and tests. A finger's events may come faster than frames (a click whose
    // press and release fall in one frame, or two clicks in one frame): each phase a reader must see,
    // Began and Ended, is shown for a whole frame, and the finger's later events wait for the next one.
    // Starts a frame: drops the touches that ended, marks the others stationary, clears the back key,
    // then applies the events that waited.
    void BeginFrame();
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);
    void PressBackKey() { backKeyDown_ = true; }
    void PressCaptureKey() { captureKeyDown_ = true; }
    void Scroll(glm::vec2 position, float notches) {
        scroll_ += notches;
        scrollAt_ = position;
    }
    // Forgets every touch and key (a scene restart, or a fresh test).
    void Reset();

private:
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel };
    struct Pending {
        Kind kind;
        int fingerId;
        glm::vec2 position;
    };
    Touch* FindMutable(int fingerId);
    // Whether the finger's event must wait for the next frame (it would hide a phase not yet read).
    bool MustWait(Kind kind, int fingerId) const;
    void Apply(Kind kind, int fingerId, glm::vec2 position);
    void Feed(Kind kind, int fingerId, glm::vec2 position);

    std::vector<Touch> touches_;
    // Whether frames are started (BeginFrame ran since the last Reset): only then can an event wait
    // for the next frame; a feed without frames applies each event at once.
    bool framed_ = false;
    std::vector<Pending> pending_;
    std::vector<Pending> replay_; // kept between frames so a frame allocates nothing
    bool backKeyDown_ = false;
    bool captureKeyDown_ = false;
    float scroll_ = 0.0f;
    glm::vec2 scrollAt_{0.0f};
};

} // namespace engine
