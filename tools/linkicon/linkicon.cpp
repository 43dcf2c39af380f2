// Draws the stereo-link icon.  See docs/development.md.
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kSize = 34;
constexpr double kOuter = 6.5;
constexpr double kInner = 3.5;

struct Segment {
    double ax, ay, bx, by;
};

// The distance of the pixel centre (x, y) from the segment.
double Distance(const Segment& s, double x, double y)
{
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double t = std::clamp(((x - s.ax) * dx + (y - s.ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (s.ax + t * dx), y - (s.ay + t * dy));
}

bool InRing(const Segment& s, double x, double y)
{
    const double d = Distance(s, x, y);
    return d >= kInner && d <= kOuter;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: linkicon <output.inc>\n");
        return 2;
    }
    const Segment lower{8.5, 25.5, 14.5, 19.5};
    const Segment upper{19.5, 14.5, 25.5, 8.5};
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// The stereo-link icon, drawn by tools/linkicon: do not edit.\n");
    for (int y = 0; y < kSize; ++y) {
        char row[kSize + 1] = {};
        for (int x = 0; x < kSize; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const bool inUpper = InRing(upper, px, py);
            // The lower link passes under the upper one on the upper link's upper half.
            const bool underUpper = Distance(upper, px, py) <= kOuter + 1.0 && px + py < 34.0;
            const bool inLower = InRing(lower, px, py) && !(underUpper && !inUpper);
            row[x] = inUpper || inLower ? '#' : '.';
        }
        std::fprintf(out, "\"%s\",\n", row);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
