#include "core/colors.h"

#include <algorithm>

#include "core/util.h"

namespace velmora {
namespace {

/// The hero quality at which each colour begins.
constexpr std::array kBandStarts{0, 1, 3, 6, 10};
constexpr int kHighestColouredQuality = 13;
/// The grade at which each colour ends.
constexpr std::array kGradeEnds{1, 3, 6, 10, 14, 18};

/// From 1; 0 for a negative quality.
int bandOf(int quality) {
    return static_cast<int>(std::ranges::upper_bound(kBandStarts, quality) - kBandStarts.begin());
}

}  // namespace

Color GetFinalHeroQualityColor(int quality) {
    return quality > kHighestColouredQuality ? COLOR_WHITE : PROP_QUALITY_COLOR[bandOf(quality)];
}

std::string GetFinalHeroName(std::string_view nameKey, int quality) {
    const int step = quality > 0 ? quality - kBandStarts[bandOf(quality) - 1] : 0;
    return Util::getLan(nameKey) + (step > 0 ? "+" + std::to_string(step) : "");
}

int GetColorByGrade(int grade) {
    if (grade > kGradeEnds.back()) return 1;
    return static_cast<int>(std::ranges::lower_bound(kGradeEnds, grade) - kGradeEnds.begin()) + 1;
}

std::string GetQualityByGrade(int grade) {
    return "Hero_quality" + std::to_string(grade >= 1 && grade <= kGradeEnds.back() ? grade + 1 : 1) + ".png";
}

}  // namespace velmora
