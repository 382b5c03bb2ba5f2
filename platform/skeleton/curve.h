#pragma once
// How a key's value moves towards the next key: straight, held until the
// next key, or along a cubic Bezier curve from (0,0) to (1,1) with the two
// control points of the export.

namespace plat::skel {

class Curve {
public:
    static Curve linear() { return Curve(); }
    static Curve stepped();
    static Curve bezier(double cx1, double cy1, double cx2, double cy2);

    // Eases a 0..1 fraction of the time between two keys.
    double apply(double percent) const;

private:
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind_ = Kind::Linear;
    double cx1_ = 0, cy1_ = 0, cx2_ = 1, cy2_ = 1;
};

}  // namespace plat::skel
