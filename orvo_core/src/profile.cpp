#include "orvo_core/src/profile.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include "orvo_core/src/kiln.hpp"

namespace orvo_core {

namespace {

constexpr double ambient_c = kiln::ambient_c;
// Natural cooling: 20 + (T0 − 20) · e^(−τ/300), i.e. the constant 0.2 per minute.
constexpr double natural_tau_s = 60.0 / kiln::cooling_constant_per_min;
// The natural curve never reaches the ambient; it is planned down to this floor.
constexpr double natural_floor_c = 20.05;
constexpr double auto_heat_rate = kiln::auto_heat_rate_c_per_min;
constexpr int natural_segments = 8;

// |rate| limited to 0.01 … 6000; NaN stays NaN.
double clamp_rate(double rate) { return kiln::limit_rate(std::fabs(rate)); }

class ProfileBuilder {
public:
    explicit ProfileBuilder(double start_c) : t_(0.0), temp_(start_c) { points_.push_back({0.0, start_c}); }

    void step(std::size_t index, const Step& s) {
        const double t0 = t_;
        const double temp0 = temp_;
        switch (s.kind()) {
            case StepKind::Start:
            case StepKind::End:
                stay();
                break;
            case StepKind::Heat:
                heat(*s.as_ramp());
                break;
            case StepKind::Hold:
                move_to(t0 + std::fmax(60.0 * s.as_hold()->duration_min, 0.0), temp0);
                break;
            case StepKind::Cool:
                cool(*s.as_ramp());
                break;
        }
        bands_.push_back(StepBand{std::string(step_kind_label(s.kind())), index, t0, t_, temp0, temp_, s.kind()});
    }

    PlannedProfile finish() && {
        PlannedProfile p;
        p.total_s = t_;
        p.min_c = std::numeric_limits<double>::max();
        p.max_c = -std::numeric_limits<double>::max();
        for (const TempPoint& pt : points_) {
            // fmin/fmax: a NaN temperature never displaces a number.
            p.min_c = std::fmin(p.min_c, pt.temp_c);
            p.max_c = std::fmax(p.max_c, pt.temp_c);
        }
        p.points = std::move(points_);
        p.bands = std::move(bands_);
        return p;
    }

private:
    void stay() { points_.push_back({t_, temp_}); }

    void move_to(double t, double temp) {
        points_.push_back({t, temp});
        t_ = t;
        temp_ = temp;
    }

    void heat(const RampStep& r) {
        const double x = r.target_c;
        if (x - temp_ <= 0) {
            stay();
            return;
        }
        double minutes = 0.0;
        if (r.rate_c_per_min) {
            minutes = std::fabs(x - temp_) / clamp_rate(*r.rate_c_per_min);
        } else if (r.duration_min) {
            minutes = std::fmax(*r.duration_min, 0.0);
        } else {
            minutes = std::fabs(x - temp_) / auto_heat_rate;
        }
        move_to(t_ + std::fmax(60.0 * minutes, 0.0), x);
    }

    void cool(const RampStep& r) {
        const double x = r.target_c;
        const double t0 = t_;
        const double temp0 = temp_;
        if (temp0 - x <= 0) {
            stay();
            return;
        }
        const double floor_c = std::fmax(x, natural_floor_c);  // a NaN target gives the floor
        const double natural_s =
            temp0 <= floor_c ? 0.0 : natural_tau_s * std::log((temp0 - ambient_c) / (floor_c - ambient_c));

        std::optional<double> asked_s;
        if (r.rate_c_per_min) {
            asked_s = 60.0 * std::fabs(temp0 - x) / clamp_rate(*r.rate_c_per_min);
        } else if (r.duration_min) {
            asked_s = 60.0 * std::fmax(*r.duration_min, 0.0);
        }

        // A controlled cool-down that is not faster than the kiln cools by itself is a straight line. A NaN asked
        // time fails the comparison and falls back to the natural curve.
        if (asked_s && *asked_s >= natural_s) {
            move_to(t0 + std::fmax(*asked_s, 0.0), x);
            return;
        }
        if (!(natural_s > 0)) {
            stay();
            return;
        }
        for (int k = 1; k < natural_segments; ++k) {
            const double tau = k * natural_s / natural_segments;
            points_.push_back({t0 + tau, ambient_c + (temp0 - ambient_c) * std::exp(-tau / natural_tau_s)});
        }
        // The last point carries the target itself, even below the floor.
        move_to(t0 + natural_s, x);
    }

    std::vector<TempPoint> points_;
    std::vector<StepBand> bands_;
    double t_;
    double temp_;
};

}  // namespace

PlannedProfile planned_profile(const Program& program, double start_temp_c) {
    ProfileBuilder builder(start_temp_c);
    for (std::size_t i = 0; i < program.steps.size(); ++i) builder.step(i, program.steps[i]);
    return std::move(builder).finish();
}

}  // namespace orvo_core
