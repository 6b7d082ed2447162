#pragma once

#include <string>
#include <vector>

#include "host/scene/node.h"

namespace velmora {

struct Frame;
struct Paint;

/// How a picture fills a box of another shape. A nine-slice always stretches.
enum class Fit { contain, cover, stretch };

/// A picture of the art catalogue, anchored at its centre. It takes the size of its frame until it is given one.
class Sprite : public Node {
public:
    Sprite() { setAnchor(kCentreAnchor); }
    explicit Sprite(std::string_view frame);
    Sprite(std::string_view frame, Size size);

    /// An empty name shows nothing; an unknown one is an Error.
    void setFrame(std::string_view name);
    std::string_view frameName() const;
    void setSize(Size size) override;
    void setFit(Fit fit) { changeTo(_fit, fit); }
    void setFlipX(bool flip) { changeTo(_flipX, flip); }
    void setFlipY(bool flip) { changeTo(_flipY, flip); }
    void setAdditive(bool additive) { changeTo(_additive, additive); }
    /// Of a sprite that readies a picture that most screens show: the canvas keeps that picture the longest.
    void setLasting(bool lasting) { changeTo(_lasting, lasting); }
    /// For a sprite that zooms in or out, as lettering that pops in: while its own scale is not 1, the picture of
    /// another size at hand stands in for the one at the present size from the first frame of the zoom on. The
    /// picture at rest, made beforehand, then serves the whole zoom, and no frame of it stalls on a rasterisation.
    void setZooms(bool zooms) { changeTo(_zooms, zooms); }
    /// Frames that this sprite will show soon, as an animation does: their pictures are readied off the next frame
    /// that draws it, also while it shows no frame yet. Unknown names are left for `setFrame` to report.
    void foresee(const std::vector<std::string>& frames);

protected:
    void draw(const Drawing& drawing) const override;
    void drawAhead(const Drawing& drawing) const override;
    const Frame* frame() const { return _frame; }

private:
    /// Where the frame's picture lies in the sprite's box.
    Transform placing(Size shown) const;
    Size shownSize(const Frame& frame, const Insets& insets) const;
    /// Readies the pictures of the foreseen frames, at the size at which each would show.
    void drawForeseen(const Drawing& drawing, const Transform& transform, Paint paint) const;

    const Frame* _frame = nullptr;
    /// Drawn ahead, once, by the next frame that draws the sprite.
    mutable std::vector<const Frame*> _foreseen;
    Fit _fit = Fit::contain;
    bool _sized = false;
    bool _flipX = false;
    bool _flipY = false;
    bool _additive = false;
    bool _lasting = false;
    bool _zooms = false;
};

}  // namespace velmora
