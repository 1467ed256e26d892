/*
 * Keeps one entry per finger and moves it through its phases as events arrive. Each event goes
 * through Feed, which applies it at once or queues it when it would overwrite a phase that readers
 * have not had a frame to see. BeginFrame ages the touches and then replays the queue under the
 * same test, so a fast burst spreads over several frames. Key presses and scrolling are not
 * queued: BeginFrame clears them, so they must be fed after it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

Input& Input::Instance() {
    static Input instance;
    return instance;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

// The pointer leads into touches_, so it holds only until an entry is added or removed.
Touch* Input::FindMutable(int fingerId) {
    return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

void Input::BeginFrame() {
    // Removal comes before the replay, so a waiting press of the same finger finds no old touch
    // and can begin a new one.
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    // Began turns into Stationary here, which is what lets a waiting release through below.
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    backKeyDown_ = false;
    captureKeyDown_ = false;
    scroll_ = 0.0f;
    framed_ = true;
    // The last replay left replay_ empty, so the swap gives an empty queue to refill and both
    // vectors keep their storage.
    replay_.swap(pending_);
    pending_.clear();
    for (const Pending& event : replay_) {
        // An event may have to wait again. Down, Up, Down, Up fed in one frame show as Began,
        // Ended, Began, Ended over four frames.
        if (MustWait(event.kind, event.fingerId)) {
            pending_.push_back(event);
        } else {
            Apply(event.kind, event.fingerId, event.position);
        }
    }
    replay_.clear();
}

bool Input::MustWait(Kind kind, int fingerId) const {
    // Without frames nothing would ever release a queued event.
    if (!framed_) {
        return false;
    }
    for (const Pending& event : pending_) {
        if (event.fingerId == fingerId) {
            return true; // the finger's events keep their order
        }
    }
    const Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) {
        return false;
    }
    switch (kind) {
    case Kind::Up:
    case Kind::Cancel:
        return touch->phase == TouchPhase::Began; // the press is read first
    case Kind::Down:
        // A new press would reuse the entry and hide the end of the previous one.
        return touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled;
    case Kind::Move:
        // A move never hides a phase: Apply leaves Began in place and ignores moves after the end.
        return false;
    }
    return false;
}

void Input::Apply(Kind kind, int fingerId, glm::vec2 position) {
    Touch* touch = FindMutable(fingerId);
    switch (kind) {
    case Kind::Down:
        // A finger already listed is restarted in place, so it never has two entries.
        if (touch == nullptr) {
            touch = &touches_.emplace_back();
            touch->fingerId = fingerId;
        }
        touch->position = position;
        touch->startPosition = position;
        touch->deltaPosition = glm::vec2(0.0f);
        touch->phase = TouchPhase::Began;
        return;
    case Kind::Move:
        if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            return;
        }
        // Moves within a frame add up: from 10 to 14 and then 20 gives a delta of 10.
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        // A press that also moves in its first frame still reads as Began; only its position and
        // delta change.
        if (touch->phase != TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;
        }
        return;
    case Kind::Up:
        if (touch == nullptr) {
            return;
        }
        // The release may arrive at a new point, so its last stretch counts toward the drag.
        touch->deltaPosition += position - touch->position;
        touch->position = position;
        touch->phase = TouchPhase::Ended;
        return;
    case Kind::Cancel:
        if (touch != nullptr) {
            touch->phase = TouchPhase::Canceled;
        }
        return;
    }
}

void Input::Feed(Kind kind, int fingerId, glm::vec2 position) {
    if (MustWait(kind, fingerId)) {
        pending_.push_back({kind, fingerId, position});
    } else {
        Apply(kind, fingerId, position);
    }
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
    Feed(Kind::Down, fingerId, position);
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
    Feed(Kind::Move, fingerId, position);
}

void Input::TouchUp(int fingerId, glm::vec2 position) {
    Feed(Kind::Up, fingerId, position);
}

// The zero position is a filler; Apply does not read it for a cancel, and the touch keeps its last
// place.
void Input::TouchCancel(int fingerId) {
    Feed(Kind::Cancel, fingerId, glm::vec2(0.0f));
}

void Input::Reset() {
    touches_.clear();
    pending_.clear();
    // Until the next BeginFrame, events are applied at once instead of queued.
    framed_ = false;
    backKeyDown_ = false;
    captureKeyDown_ = false;
    scroll_ = 0.0f;
}

} // namespace engine
