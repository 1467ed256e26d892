/*
 * Plays a written list of steps against the running game, as a player's finger and keys would.
 * Load and Parse turn the text into steps, and Install puts them on an object that outlives scene
 * loads. From then on BetweenFrames runs at each frame's end and calls Advance on the current step
 * until it answers true, then goes on to the next. Progress inside a step lives in the player's
 * members, such as stepFrames_ and fingerDown_, since Advance returns between frames. The end of
 * the list, a quit step or a step that fails leads to Finish, which quits the engine.
 */
#include "flow/Replay.h"

#include "battle/LocalGame.h"
#include "battle/ServerSimulator.h"
#include "engine/base/Files.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInput.h"
#include "flow/SceneLoad.h"
#include "flow/ScreenFade.h"
#include "foundation/GameHelper.h"
#include "stages/GameStage.h"
#include "ui/UISystem.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <charconv>
#include <cstdio>
#include <sstream>

namespace qorn {

namespace {

// The player that woke last; OnDestroy clears it only if it still points to the one going away.
ReplayPlayer* g_current = nullptr;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Splits a line into words; a double-quoted word may hold spaces. Answers false on an open quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            // A '#' starts a comment only where a word could begin; within an unquoted word, as in
            // a#b, it is an ordinary character.
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string::npos)
                return false;
            // The quotes are dropped and nothing can escape one. An empty pair still gives a word,
            // so type "" has its one argument.
            words.push_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            // An unquoted word runs to the next blank, so a quote in the middle of it is kept as
            // it stands.
            std::size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
                ++end;
            words.push_back(line.substr(at, end - at));
            at = end;
        }
    }
    return true;
}

// The whole word must be a number: for "12px" from_chars stops at the p, stop differs from end,
// and the word is refused.
bool ReadFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && stop == end;
}

// Takes whole numbers from 0 up; "1.5" stops at the dot and "-3" fails the sign test.
bool ReadFrames(const std::string& word, long& value) {
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && stop == end && value >= 0;
}

// The step of one line's words, or why it is not one.
std::optional<std::string> ReadStep(const std::vector<std::string>& w, ReplayStep& step) {
    using Kind = ReplayStep::Kind;
    // There is at least one word here, since Parse skips lines without any.
    const std::string& verb = w[0];
    const std::size_t args = w.size() - 1;
    // Reads count X Y pairs starting at word number first: for drag, words 1 to 4 fill ends[0] and
    // ends[1]. It does not check the length of the line, so each caller tests args before calling
    // it.
    auto points = [&](std::size_t first, std::size_t count, glm::vec2* out) {
        for (std::size_t i = 0; i < count; ++i)
            if (!ReadFloat(w[first + 2 * i], out[i].x) || !ReadFloat(w[first + 2 * i + 1], out[i].y))
                return false;
        return true;
    };
    if (verb == "tap") {
        glm::vec2 point{0.0f};
        // Numbers win: tap 640 360 is a screen point, while tap "Panel Pause" Button names a
        // widget. Two words of which only one is a number also name a widget.
        if (args == 2 && points(1, 1, &point)) {
            step.kind = Kind::TapPoint;
            step.from = point;
        } else if (args == 2) {
            step.kind = Kind::TapWidget;
            step.panel = w[1];
            step.path = w[2];
        } else {
            return std::string("tap takes a panel and a widget path, or a screen point X Y");
        }
    } else if (verb == "drag") {
        glm::vec2 ends[2];
        // FRAMES is how long the finger rests at the end point before it lifts; the length of the
        // move itself is fixed by kDragFrames.
        if (args != 5 || !points(1, 2, ends) || !ReadFrames(w[5], step.frames))
            return std::string("drag takes X1 Y1 X2 Y2 FRAMES");
        step.kind = Kind::Drag;
        step.from = ends[0];
        step.to = ends[1];
    } else if (verb == "walk-to") {
        if (args != 4 || !points(1, 1, &step.from) || !ReadFrames(w[4], step.frames))
            return std::string("walk-to takes X Y NAME FRAMES");
        step.kind = Kind::WalkTo;
        step.name = w[3];
    } else if (verb == "back" || verb == "quit" || verb == "enter") {
        if (args != 0)
            return verb + " takes nothing";
        step.kind = verb == "back" ? Kind::Back : verb == "quit" ? Kind::Quit : Kind::Enter;
        step.frames = ReplayPlayer::kDefaultTimeout;
    } else if (verb == "fighter") {
        if (args != 1 || (w[1] != "on" && w[1] != "off"))
            return std::string("fighter takes on or off");
        step.kind = Kind::Fighter;
        step.name = w[1];
    } else if (verb == "fight") {
        // The default goes in first, so that a number on the line replaces it. It is twice the
        // usual timeout and limits only the wait for a duel to begin.
        step.frames = 2 * ReplayPlayer::kDefaultTimeout;
        if (args > 1 || (args == 1 && !ReadFrames(w[1], step.frames)))
            return std::string("fight takes at most a number of frames");
        step.kind = Kind::Fight;
    } else if (verb == "type") {
        if (args != 1)
            return std::string("type takes one text (quoted when it holds spaces)");
        step.kind = Kind::Type;
        step.name = w[1];
        step.frames = ReplayPlayer::kDefaultTimeout;
    } else if (verb == "wait") {
        if (args != 1 || !ReadFrames(w[1], step.frames))
            return std::string("wait takes a number of frames");
        step.kind = Kind::Wait;
    } else if (verb == "wait-scene" || verb == "wait-panel") {
        step.frames = ReplayPlayer::kDefaultTimeout;
        if (args < 1 || args > 2 || (args == 2 && !ReadFrames(w[2], step.frames)))
            return verb + " takes a name and, at will, a number of frames";
        step.kind = verb == "wait-scene" ? Kind::WaitScene : Kind::WaitPanel;
        step.name = w[1];
    } else if (verb == "list") {
        if (args > 1)
            return std::string("list takes at most a panel");
        step.kind = Kind::List;
        step.panel = args == 1 ? w[1] : std::string();
    } else {
        return "no step \"" + verb + "\"";
    }
    // A tap has no word for its timeout, so both kinds get the default here.
    if (step.kind == Kind::TapWidget || step.kind == Kind::TapPoint)
        step.frames = ReplayPlayer::kDefaultTimeout;
    return std::nullopt;
}

bool SceneShown() {
    return !Loading::isLoading && ScreenFade::isVisible() && !SceneLoad::instance().busy();
}

// A shown panel of the panel manager by name; else a shown object hung under its root by that name (the
// lobby's tab bar, made by the lobby rather than by the panel manager), as `list` shows them.
engine::GameObject* ShownPanel(const std::string& name) {
    UISystem* ui = UISystem::instance();
    if (ui == nullptr)
        return nullptr;
    engine::Transform* panel = ui->FindPanel(name);
    // A panel the manager knows settles the question even when hidden; the search among the root's
    // children is only for names it does not know.
    if (panel != nullptr)
        return panel->gameObject().activeInHierarchy() ? &panel->gameObject() : nullptr;
    if (ui->cachedTransform != nullptr)
        for (engine::Transform* child : ui->cachedTransform->children())
            if (child->gameObject().name() == name && child->gameObject().activeInHierarchy())
                return &child->gameObject();
    return nullptr;
}

// The first shown object of one of the names ('|' between them), by name, else by tag.
const engine::GameObject* ShownObject(const std::string& names) {
    std::size_t at = 0;
    while (at <= names.size()) {
        // With "Boss|Exit" the first bar is at 4, giving "Boss"; at becomes 5, no further bar is
        // found, so the end at 9 is used and gives "Exit"; at is then 10 and the loop ends.
        const std::size_t bar = std::min(names.find('|', at), names.size());
        const std::string name = names.substr(at, bar - at);
        const engine::GameObject* found = engine::GameObject::Find(name);
        // An object found by name but hidden does not end the search; the same word is then tried
        // as a tag.
        if (!found || !found->activeInHierarchy())
            found = engine::GameObject::FindWithTag(name);
        if (found && found->activeInHierarchy())
            return found;
        at = bar + 1;
    }
    return nullptr;
}

// Where a finger touches the object: the middle of its touch box, else its origin.
glm::vec2 ScreenPointOf(const engine::GameObject& object) {
    engine::UICamera* camera = engine::UICamera::FindCameraForLayer(object.layer());
    if (camera == nullptr)
        camera = engine::UICamera::mainCamera();
    glm::vec3 world = object.transform().position();
    // The box's centre is in the object's own space; the 1 in the fourth place makes the matrix
    // apply its position as well as its rotation and scale.
    if (const auto* box = object.GetComponent<engine::UIBoxCollider>())
        world = glm::vec3(object.transform().localToWorldMatrix() * glm::vec4(box->center, 1.0f));
    return camera != nullptr ? camera->WorldToScreenPoint(world) : glm::vec2(world);
}

// A touch often lands on a child of the widget meant, so the walk goes from the hit up through its
// parents. The object itself counts, and no hit at all gives false.
bool Within(const engine::GameObject* hit, const engine::GameObject& object) {
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent())
        if (&t->gameObject() == &object)
            return true;
    return false;
}

// The object's path below root (root left out; with no root, from the top of its tree).
std::string PathOf(const engine::GameObject& object, const engine::Transform* root) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t != nullptr && t != root; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The object's path from the panel manager's root (the panel first), as the replay names widgets.
std::string UIPath(const engine::GameObject& object) {
    const UISystem* ui = UISystem::instance();
    return PathOf(object, ui != nullptr ? ui->cachedTransform : nullptr);
}

void ListButtons(const engine::GameObject& panel) {
    std::printf("qorn: replay: panel %s\n", Quoted(panel.name()).c_str());
    for (engine::UIBoxCollider* button : panel.GetComponentsInChildren<engine::UIBoxCollider>()) {
        const engine::GameObject& object = button->gameObject();
        if (!object.activeInHierarchy())
            continue;
        const glm::vec2 at = ScreenPointOf(object);
        // Covered means that a touch at the middle of the box lands on something that is neither
        // the button nor below it, the same test WidgetPoint makes before a tap.
        std::printf("qorn: replay:   %s at %.0f %.0f%s\n", Quoted(PathOf(object, &panel.transform())).c_str(),
                    at.x, at.y, Within(engine::UICamera::Raycast(at), object) ? "" : " (covered)");
    }
}

} // namespace

// Stops at the first bad line and answers its error; script then holds the steps read before it.
// Blank and comment lines make no step but are counted, so the numbers match the file.
std::optional<std::string> ReplayScript::Parse(const std::string& text, ReplayScript& script) {
    script.steps.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words;
        if (!SplitWords(line, words))
            return "line " + std::to_string(number) + ": a quote is not closed";
        if (words.empty())
            continue;
        ReplayStep step;
        step.line = number;
        std::size_t end = line.find_last_not_of(" \t\r");
        // Keeps the line for the log without its outer blanks: "  wait 30" with a carriage return
        // starts at 2 and ends at 8, so 7 characters are taken. Both searches find something
        // because the line has a word.
        step.text = line.substr(line.find_first_not_of(" \t"), end + 1 - line.find_first_not_of(" \t"));
        if (std::optional<std::string> error = ReadStep(words, step))
            return "line " + std::to_string(number) + ": " + *error;
        script.steps.push_back(std::move(step));
    }
    return std::nullopt;
}

std::optional<std::string> ReplayScript::Load(const std::filesystem::path& file, ReplayScript& script) {
    std::optional<std::string> text = engine::ReadWholeFile(file);
    if (!text)
        return "the replay " + Quoted(file.string()) + " cannot be read";
    if (std::optional<std::string> error = Parse(*text, script))
        return "the replay " + Quoted(file.string()) + ", " + *error;
    return std::nullopt;
}

ReplayPlayer& ReplayPlayer::Install(ReplayScript script) {
    engine::GameObject& object = engine::GameObject::Create("_ReplayPlayer");
    engine::DontDestroyOnLoad(object);
    ReplayPlayer& player = object.AddComponent<ReplayPlayer>();
    // The script must be in place before the next frame end: an empty list counts as played to its
    // end and would quit the engine at once.
    player.script_ = std::move(script);
    return player;
}

ReplayPlayer::ReplayPlayer()
    : fighter_(engine::EventBus::Global()) {}

ReplayPlayer* ReplayPlayer::current() {
    return g_current;
}

// Finds where a finger must touch to reach the widget, or answers nothing and says in why what
// stands in the way. Each test is an obstacle that may pass with time, so the tap step asks again
// frame after frame and reports why only when its time is up.
std::optional<glm::vec2> ReplayPlayer::WidgetPoint(const std::string& panel, const std::string& path,
                                                   std::string& why) {
    engine::GameObject* root = ShownPanel(panel);
    if (root == nullptr) {
        UISystem* ui = UISystem::instance();
        why = (ui != nullptr && ui->FindPanel(panel) != nullptr ? "the panel is hidden" : "no such panel");
        return std::nullopt;
    }
    engine::GameObject* object = root;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, slash - at);
        // Each part of the path is looked up from the object the part before it gave. Empty parts
        // are passed over, so an empty path means the panel itself.
        object = name.empty() ? object : GameHelper::Search(object, name);
        if (object == nullptr) {
            why = "the panel has no " + Quoted(name);
            return std::nullopt;
        }
        at = slash + 1;
    }
    if (!object->activeInHierarchy()) {
        why = "the widget is hidden";
        return std::nullopt;
    }
    const glm::vec2 point = ScreenPointOf(*object);
    engine::GameObject* hit = engine::UICamera::Raycast(point);
    if (!Within(hit, *object)) {
        why = "the touch lands on " + (hit != nullptr ? Quoted(hit->name()) : std::string("nothing"));
        return std::nullopt;
    }
    // Within has already refused a null hit, so hit may be used from here on. It can be a child of
    // the widget, and it is the hit that must take touches.
    if (!engine::UICamera::TakesTouches(*hit)) {
        why = "the widget takes no taps yet";
        return std::nullopt;
    }
    // A player taps what is seen: the touch reaching the widget is not enough when something drawn over
    // it hides it there.
    const engine::UIDrawOrder order;
    if (const engine::UIDrawOrder::Drawn* cover = order.CoverAt(*hit, point)) {
        why = "the widget " + Quoted(panel + "/" + path) + " is drawn under " +
              Quoted(UIPath(cover->widget->gameObject()));
        return std::nullopt;
    }
    return point;
}

void ReplayPlayer::Awake() {
    g_current = this;
    // Running at the frame's end means that input fed here is complete before the next frame
    // starts, never halfway through one.
    listener_ =
        engine::Engine::Current().AddPhaseListener(engine::FramePhase::FrameEnd, [this] { BetweenFrames(); });
}

void ReplayPlayer::OnDestroy() {
    // The engine may already be gone when the object is destroyed at shutdown; without it there is
    // no list to leave.
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().RemovePhaseListener(listener_);
    if (g_current == this)
        g_current = nullptr;
}

// Answers whether a duel is running: a stage with a local game, a simulation in battle and both
// fighters present. Only with fight set does it also play the fighter's turn, so a caller may ask
// without acting.
bool ReplayPlayer::PlayDuel(bool fight) {
    GameStage* stage = engine::FindObjectOfType<GameStage>();
    ServerSimulator* simulation =
        stage && stage->localGame ? stage->localGame->serverSimulator.get() : nullptr;
    if (!simulation || !simulation->isPlayBattle || !stage->serverPlayer || !stage->serverEnemy)
        return false;
    if (fight)
        fighter_.Play(*simulation, *stage->serverPlayer, *stage->serverEnemy);
    return true;
}

void ReplayPlayer::BetweenFrames() {
    const bool fightStep =
        index_ < script_.steps.size() && script_.steps[index_].kind == ReplayStep::Kind::Fight;
    // Finding the stage walks every object, so it is looked for only when the fighter plays or a
    // fight step asks: a replay that taps and waits would otherwise spend most of its frame on it.
    duelKnown_ = fighterOn_ || fightStep;
    // While the fighter is on it plays during other steps too, so a script can tap or wait in the
    // middle of a duel.
    duelRan_ = duelKnown_ && PlayDuel(true);
    while (!finished_ && index_ < script_.steps.size()) {
        const ReplayStep& step = script_.steps[index_];
        const bool feedsInput =
            step.kind == ReplayStep::Kind::TapWidget || step.kind == ReplayStep::Kind::TapPoint ||
            step.kind == ReplayStep::Kind::Drag || step.kind == ReplayStep::Kind::WalkTo ||
            step.kind == ReplayStep::Kind::Back || step.kind == ReplayStep::Kind::Type ||
            step.kind == ReplayStep::Kind::Enter;
        // A step that is not done stays current and is asked again at the next frame's end. One
        // that has failed also answers false, and finished_ then keeps the loop from running
        // again.
        if (!Advance(step))
            return;
        std::printf("qorn: replay line %d at frame %ld: %s\n", step.line, engine::Time::frameCount(),
                    step.text.c_str());
        ++index_;
        // The next step counts its own frames from 0.
        stepFrames_ = 0;
        if (step.kind == ReplayStep::Kind::Quit)
            break;
        // After a step that feeds input the game gets a frame to act on it before the next step
        // looks at the screen. Steps such as list or a wait already met follow one another within
        // the same frame end.
        if (feedsInput)
            return;
    }
    if (!finished_ &&
        (index_ == script_.steps.size() || script_.steps[index_ - 1].kind == ReplayStep::Kind::Quit))
        Finish();
}

bool ReplayPlayer::Advance(const ReplayStep& step) {
    using Kind = ReplayStep::Kind;
    engine::Input& input = engine::Input::Instance();
    // The number of earlier calls for this step: 0 on the first, which is how the cases below know
    // when to begin.
    const long frame = stepFrames_++;
    switch (step.kind) {
    case Kind::TapWidget:
    case Kind::TapPoint: {
        // Down and up need separate frames for the game to see both. A point tap goes down at
        // frame 0 and up at 1; a widget tap at best notes its place at 0, goes down at 1 and lifts
        // at 2.
        if (fingerDown_) {
            input.TouchUp(0, tapPoint_);
            fingerDown_ = false;
            return true;
        }
        std::string why = "the screen is changing";
        std::optional<glm::vec2> point;
        if (step.kind == Kind::TapPoint)
            point = step.from;
        else if (SceneShown())
            point = WidgetPoint(step.panel, step.path, why);
        // A widget must stand still for a moment: a panel that is still moving in takes no taps yet.
        if (point && step.kind == Kind::TapWidget && (frame == 0 || *point != tapPoint_)) {
            // The place is kept for comparison with the next frame's; only when both are equal
            // does the finger go down.
            tapPoint_ = *point;
            point.reset();
            why = "the widget is still moving";
        }
        if (!point) {
            // Time runs out only while there is no point to touch; once the finger is down, the
            // tap completes.
            if (frame >= step.frames)
                Fail(step, why + " after " + std::to_string(frame) + " frames");
            return false;
        }
        tapPoint_ = *point;
        input.TouchDown(0, tapPoint_);
        fingerDown_ = true;
        return false;
    }
    case Kind::Drag:
        if (frame == 0) {
            input.TouchDown(0, step.from);
        } else if (frame <= kDragFrames) {
            // The share of the way covered: at frame kDragFrames it is 1, so the last move lands
            // on the end point. With FRAMES 0 the finger lifts one frame after that.
            const float t = static_cast<float>(frame) / static_cast<float>(kDragFrames);
            input.TouchMove(0, glm::mix(step.from, step.to, t));
        } else if (frame > kDragFrames + step.frames) {
            input.TouchUp(0, step.to);
            return true;
        }
        return false;
    case Kind::WalkTo: {
        if (frame == 0) {
            // The finger goes down at the given point and later moves are measured from there, as
            // on a thumb stick.
            input.TouchDown(0, step.from);
            return false;
        }
        const engine::GameObject* target = ShownObject(step.name);
        const engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
        const engine::Camera* camera = engine::Camera::main();
        // A target not shown yet is waited for with the finger down; one that was shown and went (a
        // portal taken, a room left) ends the walk.
        if (target && hero && camera)
            walkSeen_ = true;
        // Running out of frames ends a walk as done, not as a failure, unlike the waiting steps.
        // walkSeen_ is cleared so the next walk starts by waiting for its own target.
        if (frame > step.frames || (walkSeen_ && (!target || !hero || !camera))) {
            input.TouchUp(0, step.from);
            walkSeen_ = false;
            return true;
        }
        if (!target || !hero || !camera)
            return false;
        // Where the target stands from the hero on the screen; behind the camera the picture is mirrored.
        const glm::vec3 to = camera->WorldToScreenPoint(target->transform().position());
        const glm::vec3 at = camera->WorldToScreenPoint(hero->transform().position());
        glm::vec2 way = glm::vec2(to - at) * (to.z < 0.0f ? -1.0f : 1.0f);
        // Within a pixel of the target there is no direction worth taking and a zero length cannot
        // be normalized, so the finger stays where it was. For a way of (30, 40) the length is 50
        // and the finger goes kStickReach along (0.6, 0.8).
        if (glm::length(way) > 1.0f)
            input.TouchMove(0, step.from + glm::normalize(way) * kStickReach);
        return false;
    }
    case Kind::Back:
        input.PressBackKey();
        return true;
    case Kind::Fighter:
        fighterOn_ = step.name == "on";
        return true;
    case Kind::Fight: {
        // Not yet known when this step became current in the middle of a frame end. It only asks
        // then; the fighter's turn comes at the start of the next one.
        if (!duelKnown_) {
            duelRan_ = PlayDuel(false);
            duelKnown_ = true;
        }
        if (duelRan_) {
            duelSeen_ = true;
            return false;
        }
        // The step is done when a duel that was seen running no longer runs. While it runs the
        // timeout is not looked at, so a long duel cannot fail the step.
        if (duelSeen_) {
            duelSeen_ = false;
            return true;
        }
        if (frame >= step.frames)
            Fail(step, "no duel ran to its end in " + std::to_string(frame) + " frames");
        return false;
    }
    case Kind::Type:
    case Kind::Enter:
        // Both need a text entry that is selected, so they wait for one, as after a tap that has
        // just chosen it.
        if (!engine::UIKeyboard::isVisible()) {
            if (frame >= step.frames)
                Fail(step, "no text entry is selected after " + std::to_string(frame) + " frames");
            return false;
        }
        if (step.kind == Kind::Type)
            engine::UIKeyboard::Type(step.name);
        else
            engine::UIKeyboard::Submit();
        return true;
    case Kind::Wait:
        // wait 0 is done at once; wait 3 is done on its fourth call, three frames after the first.
        return frame >= step.frames;
    case Kind::WaitScene:
    case Kind::WaitPanel: {
        // A scene counts only when its name matches and loading, fade and scene change are over; a
        // panel counts as soon as it is active, even if it is still moving in.
        const bool there = step.kind == Kind::WaitScene
                               ? SceneLoad::instance().sceneName() == step.name && SceneShown()
                               : ShownPanel(step.name) != nullptr;
        if (!there && frame >= step.frames)
            Fail(step, std::string(step.kind == Kind::WaitScene ? "the scene" : "the panel") +
                           " is not shown after " + std::to_string(frame) + " frames (scene " +
                           Quoted(SceneLoad::instance().sceneName()) + ")");
        return there;
    }
    case Kind::List:
        // A panel that is not shown is only reported, so list never fails a replay. Without a name
        // it goes through the shown children of the UI root.
        if (!step.panel.empty()) {
            if (engine::GameObject* panel = ShownPanel(step.panel))
                ListButtons(*panel);
            else
                std::printf("qorn: replay: panel %s is not shown\n", Quoted(step.panel).c_str());
        } else if (UISystem* ui = UISystem::instance()) {
            for (engine::Transform* child : ui->cachedTransform->children())
                if (child->gameObject().activeInHierarchy())
                    ListButtons(child->gameObject());
        }
        return true;
    case Kind::Quit:
        return true;
    }
    return true;
}

// Sets failure_ before calling Finish, which prints its closing line only when that text is empty.
void ReplayPlayer::Fail(const ReplayStep& step, const std::string& why) {
    failure_ = "replay line " + std::to_string(step.line) + " (" + step.text + "): " + why;
    std::fprintf(stderr, "qorn: %s\n", failure_.c_str());
    Finish();
}

void ReplayPlayer::Finish() {
    // Set before Quit, so that no further step is played if another frame end comes before the
    // engine stops.
    finished_ = true;
    if (failure_.empty())
        std::printf("qorn: replay done after %zu steps\n", index_);
    engine::Engine::Current().Quit();
}

} // namespace qorn
