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

Touch* Input::FindMutable(int fingerId) {
    return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    backKeyDown_ = false;
    captureKeyDown_ = false;
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
    Touch* touch = FindMutable(fingerId);
    if (touch == nullptr) {
        touch = &touches_.emplace_back();
        touch->fingerId = fingerId;
    }
    touch->position = position;
    touch->startPosition = position;
    touch->deltaPosition = glm::vec2(0.0f);
    touch->phase = TouchPhase::Began;
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
    Touch* touch = FindMutable(fingerId);
    if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

void Input::TouchUp(int fingerId, glm::vec2 position) {
    Touch* touch = FindMutable(fingerId);
    if (touch == nullptr) {
        return;
    }
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
}

void Input::TouchCancel(int fingerId) {
    if (Touch* touch = FindMutable(fingerId)) {
        touch->phase = TouchPhase::Canceled;
    }
}

void Input::Reset() {
    touches_.clear();
    backKeyDown_ = false;
    captureKeyDown_ = false;
}

} // namespace engine
