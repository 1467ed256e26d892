/*
 * Evaluates cubic curves, joins them into a path through a list of points, and moves an object
 * along that path. A position can be asked for by parameter, whose whole part picks the segment
 * and whose fraction the place on it, or by distance along the path. Distances rest on chord
 * lengths that Measure stores; the queries measure once if that has not happened yet. Points
 * changed afterwards are not seen until Measure runs again.
 */
#include "stages/Bezier.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qorn {

// The handles are offsets from their end points, so the control points are p1, p1 + h1, p2 + h2
// and p2. In one dimension, p1 = 0, h1 = 1, h2 = -1 and p2 = 3 give c = 3, b = 0 and a = 0, so t =
// 0.5 lands on 1.5.
void Bezier::Recompute() {
    c_ = 3.0f * ((p1 + h1) - p1);
    b_ = 3.0f * ((p2 + h2) - (p1 + h1)) - c_;
    a_ = (p2 - p1) - c_ - b_;
    // Remembers the inputs behind the coefficients, which GetPointAtTime compares with the current
    // ones.
    b0_ = p1;
    b1_ = h1;
    b2_ = h2;
    b3_ = p2;
}

glm::vec3 Bezier::GetPointAtTime(float t) {
    // The end points and handles can be changed from outside, so the coefficients are refreshed
    // whenever one of them differs. The parameter is not clamped here.
    if (p1 != b0_ || h1 != b1_ || h2 != b2_ || p2 != b3_)
        Recompute();
    return ((a_ * t + b_) * t + c_) * t + p1;
}

glm::vec3 BezierPath::PathPoint::p1() const {
    return target ? target->transform().position() : position;
}

void BezierPath::PathPoint::SetP1(const glm::vec3& point) {
    if (target)
        target->transform().SetPosition(point);
    else
        position = point;
}

void BezierPath::Awake() {
    Measure();
}

// Lets a path be queried before its own Awake has run.
void BezierPath::EnsureMeasured() {
    if (!measured_)
        Measure();
}

void BezierPath::Measure() {
    measured_ = true;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        PathPoint& point = points[i];
        const PathPoint& next = points[i + 1];
        // The arriving handle is the next point's handle reversed, so the curve enters and leaves
        // a point along the same line, without a kink.
        point.bezier = Bezier(point.p1(), point.h1, -next.h1, next.p1());
        point.distance = 0.0f;
        for (int j = 0; j < kPieces; ++j) {
            const float from = static_cast<float>(j) / kPieces;
            // The length is the sum of straight chords and so never exceeds that of the true
            // curve. The last point starts no segment and gets no length.
            const float piece = glm::distance(point.bezier.GetPointAtTime(from),
                                              point.bezier.GetPointAtTime(from + 1.0f / kPieces));
            point.internalDistance[static_cast<std::size_t>(j)] = piece;
            point.distance += piece;
        }
    }
}

// Adds up stored lengths without measuring, so Measure has to have run first.
float BezierPath::totalDistance() const {
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        total += points[i].distance;
    return total;
}

glm::vec3 BezierPath::GetPositionByT(float t) {
    EnsureMeasured();
    const int count = static_cast<int>(points.size());
    if (count == 0)
        return glm::vec3(0.0f);
    if (count == 1)
        return points[0].p1();
    // Holds the path at its end and keeps the index below within the last segment. With 4 points,
    // t = 2.25 is segment 2 at 0.25, and t = 3 or more is the end of segment 2.
    if (t >= static_cast<float>(count - 1))
        return points[static_cast<std::size_t>(count - 2)].bezier.GetPointAtTime(1.0f);
    if (t <= 0.0f)
        return points[0].bezier.GetPointAtTime(0.0f);
    const float segment = std::floor(t);
    return points[static_cast<std::size_t>(segment)].bezier.GetPointAtTime(t - segment);
}

glm::vec3 BezierPath::GetPositionByDistance(float dist) {
    EnsureMeasured();
    if (points.size() < 2)
        return GetPositionByT(0.0f);
    if (dist <= 0.0f)
        return GetPositionByT(0.0f);
    const std::size_t segments = points.size() - 1;
    std::size_t i = 0;
    // Takes off whole segments until the remainder is zero or less, which overshoots by one;
    // adding that segment's length back gives the distance into it. For lengths 10 and 20, a
    // distance of 14 leaves -16, and adding 20 gives 4 into the second segment.
    while (dist > 0.0f) {
        if (i >= segments)
            return GetPositionByT(static_cast<float>(segments));
        dist -= points[i].distance;
        ++i;
    }
    PathPoint& point = points[i - 1];
    dist += point.distance;
    // Rounding may leave a remainder past the tenth piece: the lookup stays on the last one.
    int j = 0;
    // The same search within the segment. With ten pieces of length 2, a distance of 4 stops at j
    // = 1 with 0 left, so within is 1 and the curve parameter is (1 + 1) / 10 = 0.2.
    for (; j < kPieces; ++j) {
        dist -= point.internalDistance[static_cast<std::size_t>(j)];
        if (dist <= 0.0f)
            break;
    }
    j = std::min(j, kPieces - 1);
    const float piece = point.internalDistance[static_cast<std::size_t>(j)];
    // A piece of no length is its own start.
    const float within = piece > 0.0f ? std::clamp((dist + piece) / piece, 0.0f, 1.0f) : 0.0f;
    return point.bezier.GetPointAtTime((static_cast<float>(j) + within) / kPieces);
}

std::vector<glm::vec3> BezierPath::Sample(bool includeStart) {
    const int n = std::max(movePointCount, 0);
    std::vector<glm::vec3> samples;
    samples.reserve(static_cast<std::size_t>(n));
    // The fraction of the path is turned into a parameter over its count - 1 segments, so that the
    // samples spread over the whole path instead of piling up on its end point.
    const float segments = static_cast<float>(std::max<std::size_t>(points.size(), 1) - 1);
    // Five samples with the start lie at 0, 0.25, 0.5, 0.75 and 1 of the path; four without it lie
    // at 0.25, 0.5, 0.75 and 1. A single sample with the start is the start itself. The steps are
    // even in the parameter, not in length.
    for (int i = 0; i < n; ++i) {
        float fraction = 0.0f;
        if (includeStart)
            fraction = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        else
            fraction = static_cast<float>(i + 1) / static_cast<float>(n);
        samples.push_back(GetPositionByT(std::clamp(fraction, 0.0f, 1.0f) * segments));
    }
    return samples;
}

std::vector<glm::vec3> BezierPath::GetPositionsInclueStartPoint() {
    return Sample(true);
}

std::vector<glm::vec3> BezierPath::GetPositionExcludeStartPoint() {
    return Sample(false);
}

void BezierController::Update() {
    BezierPath* p = path.Get();
    if (!p)
        return;
    // byDist decides whether t, and with it speed, counts in length or in segments. It keeps
    // growing past the end, where the path returns its end point.
    t += speed * engine::Time::deltaTime();
    transform().SetPosition(byDist ? p->GetPositionByDistance(t) : p->GetPositionByT(t));
}

namespace {

// A key left out keeps the point's default. A value that cannot be read stops the reading, with
// the points before it already filled in.
bool ReadPoints(BezierPath& path, const engine::Json& value, engine::LoadContext& ctx) {
    if (!value.is_array())
        return false;
    // Read in place: an object reference is filled in later, into the point that stays here.
    path.points.clear();
    path.points.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const engine::Json& entry = value[i];
        if (!entry.is_object())
            return false;
        BezierPath::PathPoint& point = path.points[i];
        if (entry.contains("target") && !engine::ReadField(entry["target"], point.target, ctx))
            return false;
        if (entry.contains("position") && !engine::ReadField(entry["position"], point.position, ctx))
            return false;
        if (entry.contains("h1") && !engine::ReadField(entry["h1"], point.h1, ctx))
            return false;
    }
    return true;
}

} // namespace

void RegisterBezierComponents() {
    // Only the authored values are read; curves and lengths come from Measure.
    engine::RegisterComponent<BezierPath>("BezierPath")
        .Field("points", &ReadPoints)
        .Field("movePointCount", &BezierPath::movePointCount)
        .Field("color", &BezierPath::color)
        .Field("lineColor", &BezierPath::lineColor)
        .Field("moveLineColor", &BezierPath::moveLineColor);
    engine::RegisterComponent<BezierController>("BezierController")
        .Field("path", &BezierController::path)
        .Field("speed", &BezierController::speed)
        .Field("byDist", &BezierController::byDist);
}

} // namespace qorn
