#include "src/hud/star_label_layout.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Pushes apart the labels of one row (indices in order of their wanted x):
// runs of touching labels become clusters laid side by side around the
// mean of their wanted centres, merged again while clusters touch.
void Separate(std::array<StarLabelSpot, 3>& spots, const std::array<float, 3>& wanted,
              const std::array<float, 3>& width, const std::vector<int>& row, float gap) {
    struct Cluster {
        std::vector<int> members;
        float left = 0, span = 0;
    };
    std::vector<Cluster> clusters;
    for (int i : row) {
        Cluster c{{i}, wanted[i] - width[i] / 2, width[i]};
        clusters.push_back(c);
        while (clusters.size() > 1) {
            Cluster& a = clusters[clusters.size() - 2];
            Cluster& b = clusters.back();
            if (a.left + a.span + gap <= b.left) break;
            Cluster m;
            m.members = a.members;
            m.members.insert(m.members.end(), b.members.begin(), b.members.end());
            float sumWidth = 0, sumWanted = 0;
            for (int k : m.members) {
                sumWidth += width[k];
                sumWanted += wanted[k];
            }
            m.span = sumWidth + gap * static_cast<float>(m.members.size() - 1);
            // The cluster's centre is the mean of the members' wanted centres,
            // corrected for where each sits inside it.
            float offset = 0, inside = 0;
            for (int k : m.members) {
                offset += inside + width[k] / 2;
                inside += width[k] + gap;
            }
            m.left = (sumWanted - offset) / static_cast<float>(m.members.size());
            clusters.pop_back();
            clusters.back() = m;
        }
    }
    for (const Cluster& c : clusters) {
        float x = c.left;
        for (int k : c.members) {
            spots[k].x = x + width[k] / 2;
            x += width[k] + gap;
        }
    }
}
}  // namespace

std::array<StarLabelSpot, 3> LayOutStarLabels(const std::array<float, 3>& markerX, const std::array<float, 3>& width,
                                              float gap) {
    std::array<int, 3> order{0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return markerX[a] < markerX[b]; });
    std::array<StarLabelSpot, 3> spots;
    // The right edge of the last label of each row (below, above).
    float rightEdge[2] = {-1e30f, -1e30f};
    std::vector<int> rows[2];
    bool lastAbove = true;
    for (int i : order) {
        const float left = markerX[i] - width[i] / 2;
        bool above;
        if (left >= rightEdge[0] + gap) above = false;
        else if (left >= rightEdge[1] + gap) above = true;
        else above = !lastAbove;  // both rows are taken here: alternate, and push apart below
        spots[i] = {markerX[i], above};
        rightEdge[above] = std::max(rightEdge[above], markerX[i] + width[i] / 2);
        rows[above].push_back(i);
        lastAbove = above;
    }
    for (const std::vector<int>& row : rows) Separate(spots, markerX, width, row, gap);
    return spots;
}
