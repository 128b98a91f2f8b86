#include "support/monotone_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelko {

namespace {

// A point of the search in log space: u = ln x, g = ln(y / target).
struct Point {
    double U = 0, G = 0;
};

class Search {
public:
    Search(const std::function<double(double)>& output, const MonotoneFitInputs& in)
        : output_(output), in_(in), lo_(std::log(in.Low)), hi_(std::log(in.High)) {}

    MonotoneFitResult Run() {
        std::optional<Point> p = Evaluate(Clamp(std::log(in_.Start)));
        if (!p) return result_;
        double slope = in_.SlopeGuess;
        Point last = *p;
        while (!Done(last)) {
            if (result_.Evaluations >= in_.MaxEvaluations) return Best();
            double next;
            if (below_ && above_) {
                next = InsideBracket();
                if (std::fabs(above_->U - below_->U) < in_.InputTolerance) return Best();
            } else {
                next = Clamp(last.U - last.G / slope);
                // At a bound with the target still beyond it: out of reach.
                if (next == last.U) return OutOfReach();
            }
            const Point previous = last;
            p = Evaluate(next);
            if (!p) return result_;
            last = *p;
            // The measured slope, when it has the expected sign; else the guess.
            const double measured = (last.G - previous.G) / (last.U - previous.U);
            if (std::isfinite(measured) && measured * in_.SlopeGuess > 0) slope = measured;
        }
        return Best();
    }

private:
    double Clamp(double u) const { return std::clamp(u, lo_, hi_); }

    bool Done(const Point& p) const { return std::fabs(std::expm1(p.G)) <= in_.Tolerance; }

    std::optional<Point> Evaluate(double u) {
        const double x = std::exp(u);
        const double y = output_(x);
        ++result_.Evaluations;
        if (!(y > 0) || !std::isfinite(y)) {
            result_.Ended = MonotoneFitEnd::Failed;
            result_.FailedAt = x;
            return std::nullopt;
        }
        const Point p{u, std::log(y / in_.Target)};
        if (u == lo_) yAtLow_ = y;
        if (u == hi_) yAtHigh_ = y;
        if (!best_ || std::fabs(p.G) < std::fabs(best_->G)) best_ = p;
        // The nearest points on either side of the target form the bracket.
        auto& side = p.G < 0 ? below_ : above_;
        const auto& other = p.G < 0 ? above_ : below_;
        if (!side || !other || std::fabs(p.U - other->U) < std::fabs(side->U - other->U)) side = p;
        return p;
    }

    // A secant step between the bracket's ends, or its middle when the step
    // would land within a tenth of the bracket of an end.
    double InsideBracket() const {
        const Point& a = *below_;
        const Point& b = *above_;
        const double width = b.U - a.U;
        double u = a.U - a.G * width / (b.G - a.G);
        const double t = (u - a.U) / width;
        if (!(t > 0.1 && t < 0.9)) u = a.U + width / 2;
        return u;
    }

    MonotoneFitResult Best() {
        result_.Ended = MonotoneFitEnd::Found;
        result_.X = std::exp(best_->U);
        result_.Y = in_.Target * std::exp(best_->G);
        return result_;
    }

    MonotoneFitResult OutOfReach() {
        for (double u : {lo_, hi_}) {
            if ((u == lo_ && yAtLow_) || (u == hi_ && yAtHigh_)) continue;
            if (!Evaluate(u)) return result_;
        }
        result_.Ended = MonotoneFitEnd::OutOfReach;
        result_.YAtLow = *yAtLow_;
        result_.YAtHigh = *yAtHigh_;
        return result_;
    }

    const std::function<double(double)>& output_;
    const MonotoneFitInputs& in_;
    const double lo_, hi_;
    MonotoneFitResult result_;
    std::optional<Point> best_, below_, above_;
    std::optional<double> yAtLow_, yAtHigh_;
};

}  // namespace

MonotoneFitResult FitMonotone(const std::function<double(double)>& output,
                              const MonotoneFitInputs& in) {
    return Search(output, in).Run();
}

}  // namespace zelko
