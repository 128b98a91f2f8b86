#include "estatic/relax/far_field.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "estatic/relax/flux_operator.h"

namespace zelko {

namespace {

using Complex = std::complex<double>;

// Pixels kept between the circle and the sources inside it, and between the
// circle and the edge: the grids' own truncation near a source or the edge
// should not enter the fit.
constexpr double Margin = 2 * ApronSpacing;
// Harmonics kept: until the largest left out is below this share of the
// sources' own, at the circle.
constexpr double TermTolerance = 1e-7;
constexpr int MinTerms = 8;
constexpr int MaxTerms = 96;
constexpr int MinSamples = 64;
constexpr int SamplesPerTerm = 4;

// The bounding box of the pixels that carry charge or another material than
// the surroundings, in core coordinates.
struct SourceBox {
    double X0 = std::numeric_limits<double>::infinity();
    double Y0 = std::numeric_limits<double>::infinity();
    double X1 = -std::numeric_limits<double>::infinity();
    double Y1 = -std::numeric_limits<double>::infinity();

    void AddSquare(double x, double y, double side) {
        X0 = std::min(X0, x);
        Y0 = std::min(Y0, y);
        X1 = std::max(X1, x + side);
        Y1 = std::max(Y1, y + side);
    }
    void Add(const SourceBox& b) {
        X0 = std::min(X0, b.X0);
        Y0 = std::min(Y0, b.Y0);
        X1 = std::max(X1, b.X1);
        Y1 = std::max(Y1, b.Y1);
    }
    bool Empty() const { return X1 < X0; }
};

bool SameMaterial(const EstaticGrids& g, std::uint8_t a, std::uint8_t b) {
    return g.PalEps[a] == g.PalEps[b] && g.PalTanD[a] == g.PalTanD[b];
}

bool Covered(const EstaticGrids& g, int i, int j) {
    return i >= g.CoverX0 && i <= g.CoverX1 && j >= g.CoverY0 && j <= g.CoverY1;
}

// Core pixel row y: pixels outside every field region (conductors among
// them) and pixels of another material.
void CoreSources(const EstaticGrids& g, const MapGrid& map, std::uint8_t far, int y,
                 SourceBox& box) {
    for (int x = 0; x < g.Cwid - 1; ++x) {
        const std::size_t u = CorePixelToMap(g, map, x, y);
        if (map.MapCode[u] != PixActive || !SameMaterial(g, map.MapIndex[u], far))
            box.AddSquare(x, y, 1);
    }
}

// Apron cell row y, cells left to the core's pixels apart: a cell with a
// conductor corner, a corner outside every field region, or another
// material.
void ApronSources(const EstaticGrids& g, const MapGrid& map, std::uint8_t far, int y,
                  SourceBox& box) {
    for (int x = 0; x < g.Awid - 1; ++x) {
        bool covered = true, source = false;
        for (int j = y; j <= y + 1; ++j)
            for (int i = x; i <= x + 1; ++i) {
                if (Covered(g, i, j)) continue;
                covered = false;
                const std::uint8_t c = g.ApronClass[static_cast<std::size_t>(i) +
                                                    static_cast<std::size_t>(j) * g.Awid];
                if (!(c & ClassFree)) source = true;
            }
        if (covered) continue;
        if (source || !SameMaterial(g, ApronCellMaterial(g, map, x, y), far))
            box.AddSquare(x * ApronSpacing + g.AtoCX, y * ApronSpacing + g.AtoCY, ApronSpacing);
    }
}

SourceBox FindSources(WorkerPool& pool, const EstaticGrids& g, const MapGrid& map,
                      std::uint8_t far) {
    const int coreRows = std::max(0, g.Chei - 1), apronRows = std::max(0, g.Ahei - 1);
    std::vector<SourceBox> shares(static_cast<std::size_t>(pool.Slots()) + 1);
    ParallelRange(pool, 0, coreRows + apronRows, [&](int first, int last, int slot) {
        SourceBox& box = shares[static_cast<std::size_t>(slot)];
        for (int r = first; r < last; ++r) {
            if (r < coreRows)
                CoreSources(g, map, far, r, box);
            else
                ApronSources(g, map, far, r - coreRows, box);
        }
    });
    SourceBox all;
    for (const SourceBox& b : shares) all.Add(b);
    return all;
}

// Core coordinates of apron node (i, j).
double ApronX(const EstaticGrids& g, double i) {
    return i * ApronSpacing + g.AtoCX;
}
double ApronY(const EstaticGrids& g, double j) {
    return j * ApronSpacing + g.AtoCY;
}

// The potential at core coordinates (x, y): bilinear between core nodes
// inside the core, between apron nodes outside it.
double PotentialAt(const EstaticGrids& g, double x, double y) {
    const auto bilinear = [](double fx, double fy, double v00, double v10, double v01, double v11) {
        const double top = v00 + (v10 - v00) * fx, bottom = v01 + (v11 - v01) * fx;
        return top + (bottom - top) * fy;
    };
    if (x >= 0 && y >= 0 && x <= g.Cwid - 1 && y <= g.Chei - 1) {
        const int i = std::min(static_cast<int>(x), g.Cwid - 2);
        const int j = std::min(static_cast<int>(y), g.Chei - 2);
        const auto at = [&](int a, int b) {
            return g.Cvolts[static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * g.Cwid];
        };
        return bilinear(x - i, y - j, at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
    }
    const double ax = (x - g.AtoCX) / ApronSpacing, ay = (y - g.AtoCY) / ApronSpacing;
    const int i = ClampInt(static_cast<int>(std::floor(ax)), 0, g.Awid - 2);
    const int j = ClampInt(static_cast<int>(std::floor(ay)), 0, g.Ahei - 2);
    return bilinear(ax - i, ay - j, ApronNeighbour(g, i, j), ApronNeighbour(g, i + 1, j),
                    ApronNeighbour(g, i, j + 1), ApronNeighbour(g, i + 1, j + 1));
}

// sum_n d_n (R / z)^n with d_n = a_n + i b_n, whose real part is H, and its
// derivative by z.
struct Series {
    Complex Value, Slope;
};

Series SumAt(const FarField& far, double x, double y) {
    const Complex z(x - far.CentreX, y - far.CentreY);
    const Complex w = far.Radius / z;
    Complex power = w, value, slope;
    for (int n = 1; n <= far.Terms; ++n) {
        const Complex term = Complex(far.Cos[n - 1], far.Sin[n - 1]) * power;
        value += term;
        slope += static_cast<double>(n) * term;
        power *= w;
    }
    return {value, -slope / z};
}

// Fourier amplitudes of the potential sampled on the circle.
void FitHarmonics(const EstaticGrids& g, FarField& far) {
    const int samples = std::max(MinSamples, SamplesPerTerm * far.Terms);
    far.Cos.assign(static_cast<std::size_t>(far.Terms), 0.0);
    far.Sin.assign(static_cast<std::size_t>(far.Terms), 0.0);
    const double step = 2 * std::acos(-1.0) / samples;
    for (int k = 0; k < samples; ++k) {
        const Complex turn = std::polar(1.0, k * step);
        const double v = PotentialAt(g, far.CentreX + far.Radius * turn.real(),
                                     far.CentreY + far.Radius * turn.imag());
        Complex e = turn;
        for (int n = 1; n <= far.Terms; ++n) {
            far.Cos[static_cast<std::size_t>(n - 1)] += v * e.real();
            far.Sin[static_cast<std::size_t>(n - 1)] += v * e.imag();
            e *= turn;
        }
    }
    for (int n = 0; n < far.Terms; ++n) {
        far.Cos[static_cast<std::size_t>(n)] *= 2.0 / samples;
        far.Sin[static_cast<std::size_t>(n)] *= 2.0 / samples;
    }
}

// H beyond each edge node against f times H at the node: the neighbours'
// harmonic part, along the top, left, right and bottom edges.
void SetBeyond(const EstaticGrids& g, FarField& far) {
    const double left = ApronX(g, 0), right = ApronX(g, g.Awid - 1);
    const double top = ApronY(g, 0), bottom = ApronY(g, g.Ahei - 1);
    const auto along = [&](int link, int count, auto&& node, auto&& out) {
        std::vector<double>& beyond = far.Beyond[static_cast<std::size_t>(link)];
        beyond.assign(static_cast<std::size_t>(count), 0.0);
        for (int k = 0; k < count; ++k) {
            const auto [nx, ny] = node(k);
            const auto [bx, by] = out(k);
            const double f = g.EdgeFactor[static_cast<std::size_t>(ClampInt(k, 0, ApronNodes - 1))];
            beyond[static_cast<std::size_t>(k)] =
                SumAt(far, bx, by).Value.real() - f * SumAt(far, nx, ny).Value.real();
        }
    };
    const double h = ApronSpacing;
    using P = std::pair<double, double>;
    along(
        LinkUp, g.Awid,
        [&](int k) {
            return P{ApronX(g, k), top};
        },
        [&](int k) {
            return P{ApronX(g, k), top - h};
        });
    along(
        LinkDown, g.Awid,
        [&](int k) {
            return P{ApronX(g, k), bottom};
        },
        [&](int k) {
            return P{ApronX(g, k), bottom + h};
        });
    along(
        LinkLeft, g.Ahei,
        [&](int k) {
            return P{left, ApronY(g, k)};
        },
        [&](int k) {
            return P{left - h, ApronY(g, k)};
        });
    along(
        LinkRight, g.Ahei,
        [&](int k) {
            return P{right, ApronY(g, k)};
        },
        [&](int k) {
            return P{right + h, ApronY(g, k)};
        });
}

// The integral of |grad H|^2 over the plane beyond the edge: by Green's
// identity, minus the integral along the edge of H times its outward
// derivative, taken at the middle of each cell side.
double EnergyBeyond(const EstaticGrids& g, const FarField& far) {
    const double left = ApronX(g, 0), right = ApronX(g, g.Awid - 1);
    const double top = ApronY(g, 0), bottom = ApronY(g, g.Ahei - 1);
    double sum = 0;
    // grad H = (Re F', -Im F'); the outward normal is (nx, ny).
    const auto side = [&](double x, double y, double nx, double ny) {
        const Series s = SumAt(far, x, y);
        const double dHdn = nx * s.Slope.real() - ny * s.Slope.imag();
        sum -= s.Value.real() * dHdn;
    };
    for (int i = 0; i + 1 < g.Awid; ++i) {
        const double x = ApronX(g, i + 0.5);
        side(x, top, 0, -1);
        side(x, bottom, 0, 1);
    }
    for (int j = 0; j + 1 < g.Ahei; ++j) {
        const double y = ApronY(g, j + 0.5);
        side(left, y, -1, 0);
        side(right, y, 1, 0);
    }
    return sum * ApronSpacing;
}

}  // namespace

void SetUpFarField(WorkerPool& pool, EstaticGrids& g, const MapGrid& map) {
    g.Far = FarField{};
    if (!g.ApronOn || g.Awid < 3 || g.Ahei < 3) return;
    const std::uint8_t far = ApronCellMaterial(g, map, 0, 0);
    const SourceBox box = FindSources(pool, g, map, far);
    if (box.Empty()) return;
    const double cx = 0.5 * (box.X0 + box.X1), cy = 0.5 * (box.Y0 + box.Y1);
    const double inner = 0.5 * std::hypot(box.X1 - box.X0, box.Y1 - box.Y0);
    const double edge = std::min({cx - ApronX(g, 0), ApronX(g, g.Awid - 1) - cx, cy - ApronY(g, 0),
                                  ApronY(g, g.Ahei - 1) - cy});
    const double radius = 0.5 * (inner + edge - Margin);
    if (radius - inner < Margin) return;
    const double ratio = inner / radius;
    const int terms =
        ratio > 0 ? static_cast<int>(std::ceil(std::log(TermTolerance) / std::log(ratio))) : 1;
    if (terms > MaxTerms) return;
    FarField& f = g.Far;
    f.On = true;
    f.CentreX = cx;
    f.CentreY = cy;
    f.Radius = radius;
    f.Terms = std::max(MinTerms, terms);
    f.Material = far;
    FitFarField(g);
}

void FitFarField(EstaticGrids& g) {
    FarField& far = g.Far;
    if (!far.On) return;
    FitHarmonics(g, far);
    SetBeyond(g, far);
    // The sum's units: t = 2 eps_r |grad V|^2 per unit area (energy.h).
    far.Energy = 2 * g.PalEps[far.Material] * EnergyBeyond(g, far);
    far.Loss = far.Energy * g.PalTanD[far.Material];
}

}  // namespace zelko
