// SPDX-License-Identifier: MIT
// Internal: discs finer than the doubles' spacing, which prove where a zero
// lies, and what they decide of its correctly rounded parts.
#ifndef VANDREL_SRC_ROOTS_FINE_DISC_HPP
#define VANDREL_SRC_ROOTS_FINE_DISC_HPP

#include "complexe.hpp"
#include "numeric/multiprecision.hpp"

#include <cstddef>
#include <optional>

namespace vandrel::detail {

// A closed disc whose center carries two doubles per part, the exact sum
// re_hi + re_lo + i(im_hi + im_lo).
struct fine_disc {
    double re_hi = 0;
    double re_lo = 0;
    double im_hi = 0;
    double im_lo = 0;
    double radius = 0;
};

// The disc of center c and radius r (an upper bound), its center split
// into two doubles per part and the rest of c added to the radius; a part
// past the largest double keeps it as its high double.
fine_disc to_fine_disc(const mp_complex& c, const mp_real& r);

// The disc of a double center and radius, exactly.
fine_disc plain_disc(const complexe& center, double radius);

// The disc x + lo parts of radius r, exactly.
fine_disc to_fine_disc(const complexe& x, const complexe& lo, double r);

// The double to which every real number of [center - radius, center +
// radius] rounds to nearest (ties to even), or nothing when they do not all
// round alike: ±inf when they all round past the largest double, +0 when
// they all round to a zero, whatever their sign.
std::optional<double> rounded_part(const mp_real& center, const mp_real& radius);
// The same for the center hi + lo.
std::optional<double> rounded_part(double hi, double lo, double radius);

// Both parts of the disc's every point rounded, when they are decided.
std::optional<complexe> rounded_center(const fine_disc& d);

// What doubles alone decide of the zero in `disc`, which lies in
// `isolated`, a disc that holds no other zero: both its parts rounded, for
// a real f real when the hull of `disc` symmetric about the real axis lies
// in `isolated` (on_real_axis).
std::optional<complexe> decided_in_doubles(bool real, const fine_disc& disc,
                                           const fine_disc& isolated);

// The disc centred on the real axis that holds d: center re and radius
// d.radius + |im|.
fine_disc on_real_axis(const fine_disc& d);

// Bounds of sqrt(x² + y²), x, y ≥ 0, that do not overflow where it does
// not: the rounded formula while the squares stay finite, else x + y above
// and max(x, y) below.
double modulus_up(double x, double y);
double modulus_down(double x, double y);

// True when the two discs provably have no common point.
bool disjoint(const fine_disc& a, const fine_disc& b);

// True when inner provably lies in outer.
bool inside(const fine_disc& inner, const fine_disc& outer);

// True when every two of the count discs are disjoint; order is room for
// count indices, so that nothing is allocated.
bool pairwise_disjoint(const fine_disc* discs, std::size_t count, std::size_t* order);

// The widest disc around d's center that meets none of the other discs
// (the count discs but the one at index self), at least d: when d holds
// the only zero that is in none of the others, so does it.
fine_disc widest_alone(const fine_disc& d, const fine_disc* discs, std::size_t count,
                       std::size_t self);

// Of count pairwise disjoint discs holding one zero each, the disc around
// discs[self] to decide its zero's rounding in: for a real polynomial and a
// disc near the real axis the widest alone, so that its hull symmetric
// about the axis may fit; the disc itself otherwise.
fine_disc isolating_disc(bool real, const fine_disc* discs, std::size_t count, std::size_t self);

// The nearest double to the center, part by part.
complexe nearest(const fine_disc& d);

} // namespace vandrel::detail

#endif
