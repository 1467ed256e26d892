#pragma once

// Smooth paths for moving objects: a chain of cubic Bezier segments laid out in a scene. Each segment's
// length is measured once, in ten pieces, so that a position can be asked for by curve parameter or by
// distance travelled along the path.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <vector>

namespace qorn {

// One cubic segment: control points p1, p1 + h1, p2 + h2, p2 (handles are relative to their point).
class Bezier {
public:
    glm::vec3 p1{0.0f}, h1{0.0f}, h2{0.0f}, p2{0.0f};

    Bezier() = default;
    Bezier(const glm::vec3& start, const glm::vec3& startHandle, const glm::vec3& endHandle,
           const glm::vec3& end)
        : p1(start)
        , h1(startHandle)
        , h2(endHandle)
        , p2(end) {}

    // The point at parameter t (0 start, 1 end); the coefficients follow the points as they change.
    glm::vec3 GetPointAtTime(float t);

private:
    void Recompute();
    glm::vec3 b0_{0.0f}, b1_{0.0f}, b2_{0.0f}, b3_{0.0f}; // the points the coefficients were made from
    glm::vec3 a_{0.0f}, b_{0.0f}, c_{0.0f};
};

class BezierPath : public engine::Component {
public:
    static constexpr int kPieces = 10;

    struct PathPoint {
        engine::Handle<engine::GameObject> target; // when set, the point stands where this object is
        glm::vec3 position{0.0f};
        glm::vec3 h1{0.0f}; // the handle forward along the path; mirrored backward
        Bezier bezier;      // from this point to the next
        float distance = 0.0f;
        std::array<float, kPieces> internalDistance{};

        glm::vec3 p1() const;
        void SetP1(const glm::vec3& point);
    };

    std::vector<PathPoint> points;
    int movePointCount = 10;
    // Editor drawing colours, kept with the scene data.
    glm::vec4 color{1.0f, 1.0f, 0.0f, 1.0f}, lineColor{1.0f, 0.0f, 0.0f, 1.0f},
        moveLineColor{0.0f, 1.0f, 0.0f, 1.0f};

    // Builds the segments from the points as they stand and measures them. The first activation does
    // it (a query before it too); later moves of the points' objects do not change the path.
    void Measure();

    // The integer part of t picks the segment; saturates at both ends.
    glm::vec3 GetPositionByT(float t);
    glm::vec3 GetPositionByDistance(float dist);
    float totalDistance() const;
    // movePointCount samples spread over the whole path, with or without the start point.
    std::vector<glm::vec3> GetPositionsInclueStartPoint();
    std::vector<glm::vec3> GetPositionExcludeStartPoint();

protected:
    void Awake() override;

private:
    std::vector<glm::vec3> Sample(bool includeStart);
    void EnsureMeasured();
    bool measured_ = false;
};

// Moves its object along a path, by parameter or by distance, at `speed` per second of game time.
class BezierController : public engine::Component {
public:
    engine::Handle<BezierPath> path;
    float speed = 1.0f;
    bool byDist = false;
    float t = 0.0f;

protected:
    void Update() override;
};

void RegisterBezierComponents();

} // namespace qorn
