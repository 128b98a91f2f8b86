/*
 * Builds a quadtree over the chosen surface charges and answers field queries from it. BuildFrom
 * copies positions, charges and edge-weight flags, and Split sorts an index order into quadrant
 * boxes. The arrays are then permuted once into that order, so each box owns a contiguous stretch,
 * and Expand fills each box's centre, radius and expansion terms. FieldAt walks the boxes from the
 * root, taking distant boxes from their expansion and summing nearby leaves directly; every Build
 * replaces all of it.
 */
#include "estatic/charge_tree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace zelko {

namespace {

// Split stops at this depth even above LeafCharges, so charges at one point, which no halving
// separates, end up in one leaf; the cap also bounds FieldAt's stack.
constexpr int MaxDepth = 32;  // coincident charges are never split apart
// Beyond this distance no edge weight applies (field_at.h's nearest two).
constexpr double WeightedReach = 2;

}  // namespace

void ChargeTree::Build(const SurfaceList& list, bool edgeWeights) {
    std::vector<std::int32_t> members(list.Surfaces.size());
    std::iota(members.begin(), members.end(), 0);
    BuildFrom(members, list, edgeWeights, nullptr);
}

// Only surfaces whose sType is pos or neg enter the tree; the rest add no field, whatever their
// sCharge.
void ChargeTree::Build(const SurfaceList& list, bool edgeWeights, std::int8_t pos, std::int8_t neg,
                       WorkerPool* pool) {
    std::vector<std::int32_t> members;
    for (std::size_t i = 0; i < list.Surfaces.size(); ++i) {
        const std::int8_t t = list.Surfaces[i].sType;
        if (t == pos || t == neg) members.push_back(static_cast<std::int32_t>(i));
    }
    BuildFrom(members, list, edgeWeights, pool);
}

void ChargeTree::BuildFrom(const std::vector<std::int32_t>& members, const SurfaceList& list,
                           bool edgeWeights, WorkerPool* pool) {
    boxes_.clear();
    re_.clear();
    im_.clear();
    const std::size_t n = members.size();
    x_.resize(n);
    y_.resize(n);
    q_.resize(n);
    weighted_.resize(n);
    // With no charges boxes_ stays empty, so FieldAt gives a zero field and Empty() is true.
    if (n == 0) return;
    // The root square takes the larger side of this bounding box, so every split halves a square.
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (std::size_t k = 0; k < n; ++k) {
        const SurfaceRecord& s = list.Surfaces[static_cast<std::size_t>(members[k])];
        x_[k] = s.conX;
        y_[k] = s.conY;
        q_[k] = s.sCharge;
        weighted_[k] = edgeWeights && s.surfaces == 1;
        x0 = std::min(x0, x_[k]);
        y0 = std::min(y0, y_[k]);
        x1 = std::max(x1, x_[k]);
        y1 = std::max(y1, y_[k]);
    }
    boxes_.push_back({});
    boxes_[0].Count = static_cast<std::int32_t>(n);
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    scratch_.resize(n);
    Split(0, x0, y0, std::max(x1 - x0, y1 - y0), 0);
    // Position k takes the charge that order_[k] names, after which each box's First and Count
    // index x_, y_, q_ and weighted_ directly.
    auto permute = [&](auto& a) {
        auto copy = a;
        for (std::size_t k = 0; k < n; ++k) a[k] = copy[static_cast<std::size_t>(order_[k])];
    };
    permute(x_);
    permute(y_);
    permute(q_);
    permute(weighted_);
    // Expand adds into these terms, so they must start at zero on every build.
    re_.assign(boxes_.size() * ExpansionTerms, 0.0);
    im_.assign(boxes_.size() * ExpansionTerms, 0.0);
    // Each box writes only its own record and terms.
    const int boxes = static_cast<int>(boxes_.size());
    const auto expand = [&](int first, int last, int) {
        for (int b = first; b < last; ++b) Expand(b);
    };
    constexpr int BoxesPerPiece = 16;
    if (pool != nullptr)
        ParallelChunks(*pool, 0, boxes, BoxesPerPiece, expand);
    else
        expand(0, boxes, 1);
}

// Sorts the box's stretch of the order into its quadrants, children appended
// in turn.
void ChargeTree::Split(std::int32_t box, double x0, double y0, double side, int depth) {
    const std::int32_t first = boxes_[static_cast<std::size_t>(box)].First;
    const std::int32_t count = boxes_[static_cast<std::size_t>(box)].Count;
    // A box of at most LeafCharges charges stays a leaf: a root of 100 charges splits, while a
    // child holding 20 does not.
    if (count <= LeafCharges || depth >= MaxDepth) return;
    const double half = side / 2, mx = x0 + half, my = y0 + half;
    // Sort the box's stretch of the order by quadrant number 0..3: the
    // charges themselves move once, when the whole tree stands.
    std::array<std::int32_t, 5> start{};
    std::array<std::int32_t, 4> sizes{};
    auto quadrant = [&](std::int32_t k) {
        const auto i = static_cast<std::size_t>(order_[static_cast<std::size_t>(k)]);
        // Bit 0 marks the right half and bit 1 the upper half; a charge on a midline goes to the
        // higher side.
        return (x_[i] >= mx ? 1 : 0) + (y_[i] >= my ? 2 : 0);
    };
    for (std::int32_t k = first; k < first + count; ++k) ++sizes[quadrant(k)];
    // This is a counting sort: quadrant c fills offsets start[c] to start[c+1] of the stretch, and
    // each quadrant keeps its charges' earlier order.
    for (int c = 0; c < 4; ++c) start[c + 1] = start[c] + sizes[c];
    std::array<std::int32_t, 4> fill{start[0], start[1], start[2], start[3]};
    for (std::int32_t k = first; k < first + count; ++k)
        scratch_[static_cast<std::size_t>(first + fill[quadrant(k)]++)] =
            order_[static_cast<std::size_t>(k)];
    std::copy(scratch_.begin() + first, scratch_.begin() + first + count, order_.begin() + first);

    // Children are appended together before any recursion, so they are contiguous from child;
    // indices are used because push_back may reallocate boxes_.
    const std::int32_t child = static_cast<std::int32_t>(boxes_.size());
    std::int32_t children = 0;
    for (int c = 0; c < 4; ++c) {
        if (sizes[c] == 0) continue;
        Box b;
        b.First = first + start[c];
        b.Count = sizes[c];
        boxes_.push_back(b);
        ++children;
    }
    boxes_[static_cast<std::size_t>(box)].Child = child;
    boxes_[static_cast<std::size_t>(box)].Children = children;
    std::int32_t next = child;
    for (int c = 0; c < 4; ++c) {
        if (sizes[c] == 0) continue;
        Split(next++, c & 1 ? mx : x0, c & 2 ? my : y0, half, depth + 1);
    }
}

// The box's centre (that of its charges' extent), radius and expansion.
void ChargeTree::Expand(std::int32_t box) {
    Box& b = boxes_[static_cast<std::size_t>(box)];
    const std::size_t first = static_cast<std::size_t>(b.First);
    const std::size_t last = first + static_cast<std::size_t>(b.Count);
    const auto [xMin, xMax] = std::minmax_element(x_.begin() + first, x_.begin() + last);
    const auto [yMin, yMax] = std::minmax_element(y_.begin() + first, y_.begin() + last);
    // The centre is the midpoint of the charges' own extent, not of the square, so Radius can be
    // smaller than the square's half-diagonal.
    b.Cx = (*xMin + *xMax) / 2;
    b.Cy = (*yMin + *yMax) / 2;
    double r2 = 0;
    double* ar = re_.data() + static_cast<std::size_t>(box) * ExpansionTerms;
    double* ai = im_.data() + static_cast<std::size_t>(box) * ExpansionTerms;
    for (std::size_t k = first; k < last; ++k) {
        const double dx = x_[k] - b.Cx, dy = y_[k] - b.Cy;
        r2 = std::max(r2, dx * dx + dy * dy);
        double pr = q_[k], pi = 0;  // q (z_k - c)^t
        for (int t = 0; t < ExpansionTerms; ++t) {
            ar[t] += pr;
            ai[t] += pi;
            // Each term multiplies by (dx + i dy): for a charge of 1 at offset (1, 1), terms 0 to
            // 3 add 1, 1+i, 2i and -2+2i.
            const double next = pr * dx - pi * dy;
            pi = pr * dy + pi * dx;
            pr = next;
        }
    }
    b.Radius = std::sqrt(r2);
}

void ChargeTree::AddLeaf(const Box& b, double x, double y, FieldVector& e, bool& singular) const {
    const std::size_t first = static_cast<std::size_t>(b.First);
    const std::size_t last = first + static_cast<std::size_t>(b.Count);
    for (std::size_t k = first; k < last; ++k) {
        const double dx = x - x_[k], dy = y - y_[k];
        const double r2 = dx * dx + dy * dy;
        // A charge at the point is skipped; singular is only ever set here, never cleared.
        if (r2 == 0) {
            singular = true;
            continue;
        }
        const double f = q_[k] / r2 * EdgeWeight(weighted_[k], r2);
        e.Ex += f * dx;
        e.Ey += f * dy;
    }
}

FieldVector ChargeTree::FieldAt(double x, double y, bool& singular) const {
    FieldVector e;
    if (boxes_.empty()) return e;
    double farRe = 0, farIm = 0;
    // Each pop pushes at most four children, and depth is capped at MaxDepth.
    std::array<std::int32_t, 4 * MaxDepth + 4> stack;
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const std::int32_t box = stack[--top];
        const Box& b = boxes_[static_cast<std::size_t>(box)];
        const double dx = x - b.Cx, dy = y - b.Cy;
        // A box is expanded only beyond OpenRatio radii and beyond WeightedReach past its radius,
        // so each charge near the point is summed directly with its edge weight: Radius 0.5 gives
        // a reach of 2.5, and Radius 10 gives 20.
        const double reach = std::max(OpenRatio * b.Radius, b.Radius + WeightedReach);
        if (dx * dx + dy * dy > reach * reach) {
            // Horner in w = 1 / (z - c): sum_k a_k w^(k+1), in real
            // arithmetic (the library's complex product guards against
            // infinities at several times the cost).
            const double inv = 1 / (dx * dx + dy * dy);
            const double wr = dx * inv, wi = -dy * inv;
            const std::size_t at = static_cast<std::size_t>(box) * ExpansionTerms;
            const double* ar = re_.data() + at;
            const double* ai = im_.data() + at;
            double sr = ar[ExpansionTerms - 1], si = ai[ExpansionTerms - 1];
            for (int t = ExpansionTerms - 2; t >= 0; --t) {
                const double nr = sr * wr - si * wi + ar[t];
                si = sr * wi + si * wr + ai[t];
                sr = nr;
            }
            // The last product by w raises each term to power k + 1; the sum of q / (z - z_i) is
            // turned into a field once, after the walk.
            farRe += sr * wr - si * wi;
            farIm += sr * wi + si * wr;
        } else if (b.Children == 0) {
            AddLeaf(b, x, y, e, singular);
        } else {
            for (std::int32_t c = 0; c < b.Children; ++c) stack[top++] = b.Child + c;
        }
    }
    e.Ex += farRe;
    e.Ey -= farIm;
    return e;
}

}  // namespace zelko
