#pragma once
// The field of many line charges at many points, in log(charges) terms a
// point instead of one term a charge.
//
// The charges are sorted into a quadtree. Every box keeps the multipole
// expansion of its own charges about its centre: with z = x + iy, the sum
// of q / (z - z_i) over the box is sum_k a_k / (z - c)^(k+1) with
// a_k = sum q (z_i - c)^k. A point at least OpenRatio box radii away takes
// the box's field from the first ExpansionTerms terms (the rest fall as
// (1/2)^k, so they are below a part in 1e4 of the box's field: a start for
// the relaxation needs no more); nearer
// boxes are opened, down to the leaves, whose charges are summed one by one
// exactly as the direct sum of field_at.h does, the weighting of the
// nearest distances to a single-link surface included.
//
// The field of q at distance r along (dx, dy) is q (dx, dy) / r^2, which is
// the complex conjugate of q / (z - z_i): one expansion gives both parts.
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/line_charge.h"
#include "estatic/surfaces.h"

namespace zelko {

class ChargeTree {
public:
    static constexpr int ExpansionTerms = 16;
    static constexpr double OpenRatio = 2;  // distance over box radius to use the expansion
    static constexpr int LeafCharges = 24;

    // Every surface of the list, or only those whose type passes `keep`
    // (pixel codes as in SurfaceRecord::sType), with their present charges.
    // With `edgeWeights` off, the nearest distances to single-link surfaces
    // take their plain weight, as the charge iterations want.
    // With a pool, its slots share the boxes' expansions.
    void Build(const SurfaceList& list, bool edgeWeights);
    void Build(const SurfaceList& list, bool edgeWeights, std::int8_t pos, std::int8_t neg,
               WorkerPool* pool = nullptr);

    // The field at (x, y). A charge exactly at the point is left out and sets
    // `singular`. Reads only the tree: any number of threads may ask at once.
    FieldVector FieldAt(double x, double y, bool& singular) const;

    bool Empty() const { return boxes_.empty(); }

private:
    struct Box {
        double Cx = 0, Cy = 0, Radius = 0;
        std::int32_t First = 0, Count = 0;      // the box's charges in the sorted arrays
        std::int32_t Child = -1, Children = 0;  // its child boxes, contiguous
    };

    void BuildFrom(const std::vector<std::int32_t>& members, const SurfaceList& list,
                   bool edgeWeights, WorkerPool* pool);
    void Split(std::int32_t box, double x0, double y0, double side, int depth);
    void Expand(std::int32_t box);
    void AddLeaf(const Box& b, double x, double y, FieldVector& e, bool& singular) const;

    std::vector<Box> boxes_;
    // The charges, in box order once built; order_ and scratch_ sort them.
    std::vector<std::int32_t> order_, scratch_;
    std::vector<double> x_, y_, q_;
    std::vector<std::uint8_t> weighted_;  // 1: single-link surface, nearest distances weighed
    // The expansions, ExpansionTerms a box: real and imaginary parts.
    std::vector<double> re_, im_;
};

}  // namespace zelko
