#pragma once

#include "host/scene/sprite.h"

namespace velmora {

/// A picture of which only a part shows.
class ProgressBar : public Sprite {
public:
    /// Where the shown part grows towards; `radial` sweeps clockwise from the top.
    enum class Direction { right, left, up, down, radial };

    explicit ProgressBar(std::string_view frame = {}, Direction direction = Direction::right);

    /// 0 to 100; it starts at 0.
    float percentage() const { return _percentage; }
    void setPercentage(float percentage);
    void setDirection(Direction direction) { changeTo(_direction, direction); }

protected:
    void draw(const Drawing& drawing) const override;

private:
    Rect shownPart() const;

    Direction _direction;
    float _percentage = 0;
};

}  // namespace velmora
