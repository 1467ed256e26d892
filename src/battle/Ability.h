#pragma once

#include <array>
#include <cstddef>

namespace qorn {

class ClientActor;
class ServerActor;

namespace Battle {

// The values of one passive ability: two or three numbers, held in place. Empty for an unlisted id.
class AbilityValues {
public:
    AbilityValues() = default;
    AbilityValues(double a, double b)
        : values_{a, b, 0.0}
        , size_(2) {}
    AbilityValues(double a, double b, double c)
        : values_{a, b, c}
        , size_(3) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The element at the position; 0 past the end.
    double operator[](std::size_t index) const { return index < size_ ? values_[index] : 0.0; }

private:
    std::array<double, 3> values_{};
    std::size_t size_ = 0;
};

// The values of every passive ability from its level and grade. Some read the actor: 101 and 200 the
// grade of each other, 300 the attack power, 503 and 802 the maximum hp.
class Ability {
public:
    Ability() = delete;

    // Empty without an actor or for an id not in the table.
    static AbilityValues GetAbility(const ServerActor* actor, int id, int level, int grade);
    static AbilityValues GetAbility(const ClientActor* actor, int id, int level, int grade);
    static AbilityValues GetAbility(std::nullptr_t, int, int, int) { return {}; }
};

} // namespace Battle

// Whether an actor holds a passive ability and its values at the actor's own level and grade.
class PassiveSkill {
public:
    PassiveSkill() = delete;

    static bool IsExist(const ServerActor& actor, int id);
    static int GetLevel(const ServerActor& actor, int id); // -1 when the actor lacks it
    static int GetGrade(const ServerActor& actor, int id); // -1 when the actor lacks it
    // Empty when the actor lacks it.
    static Battle::AbilityValues GetAbilityStats(const ServerActor& actor, int id);

    // The presented actor's forms; the last one previews an upgrade whether or not the actor owns it.
    static bool IsExist(const ClientActor& actor, int id);
    static int GetLevel(const ClientActor& actor, int id);
    static int GetGrade(const ClientActor& actor, int id);
    static Battle::AbilityValues GetAbilityStats(const ClientActor& actor, int id);
    static Battle::AbilityValues GetAbilityStats(const ClientActor& actor, int id, int level, int grade,
                                                 int increaseLevel, int increaseGrade);

    // The forms without an actor have no ability to read.
    static bool IsExist(int id) { return false; }
    static int GetLevel(int id) { return -1; }
    static int GetGrade(int id) { return -1; }
};

} // namespace qorn
