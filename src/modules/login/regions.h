#pragma once

#include <functional>

namespace velmora {

class Label;
class Node;

/// Takes the region that the device has saved; 0 when there is none.
void loadSavedRegion();
/// Makes it the session's region, now and in the next run.
void saveRegion(int number);
/// After a sign-in: the last new region when none was saved, and region 1 when the choice names none of the list.
void chooseDefaultRegion();

/// The three labels that describe a region.
struct RegionLine {
    Label& number;
    Label& name;
    Label& state;
};

/// Fills the line, in the colour of the region's status, and lines the labels up after the first.
void setRegionDescState(const RegionLine& line, int number);

/// Unfolds the list of regions in the holder. A tap on a row calls back with its number.
void showRegionList(Node& holder, const std::function<void(int)>& onRegionChoose);

}  // namespace velmora
