/*
 * Builds the painters for the bundle's picture images and appends them, each with a file name and
 * a width and height in points, to the caller's list. The painters are closures. avatar wraps
 * drawAvatar with a fixed Look, and bubble captures its colours and tail position. The background,
 * logo and binding prompt are plain functions. Nothing is drawn while the list is filled; each
 * painter draws from the origin of whatever context it is later handed.
 */
#include "Catalogue.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace shapes;

namespace {

constexpr double kPi = std::numbers::pi;

// Chooses which hair layers drawAvatar adds. GreyShort and GreyBun take the grey colour and the
// rest take the dark one. None instead gives a blank white head with no face.
enum class Hair { None, Short, Long, GreyShort, GreyBun, Pigtails };

// One avatar's colours and hair: background fills the whole disc, and shirt fills the clipped
// ellipse at its bottom.
struct Look {
    Rgb background;
    Rgb shirt;
    Hair hair;
};

// Skin and the two hair colours are shared by every look; only background, shirt and hair kind
// vary per Look.
const Rgb kSkin = rgb(255, 224, 196);
const Rgb kDarkHair = rgb(70, 55, 50);
const Rgb kGreyHair = rgb(200, 200, 205);

// Builds, but does not paint, an ellipse by scaling a unit circle. The path survives cairo_restore
// because the path is not part of cairo's saved state, while the scale is undone. The caller's
// later fill therefore runs under the normal transform.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

// A head and shoulders in a circle of diameter `size` at (x, y).
void drawAvatar(cairo_t* cr, double x, double y, double size, const Look& look) {
    // For a 60-point picture, r is 30 and the centre is (30, 30).
    const double r = size / 2;
    const double cx = x + r;
    const double cy = y + r;
    fillCircle(cr, cx, cy, r, look.background);
    // The clip cuts off the shirt ellipse, whose lower edge reaches cy + 1.45r, below the disc's
    // bottom at cy + r. The restore at each return removes the clip so later drawing is not
    // confined to the disc.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    ellipse(cr, cx, cy + r * 0.95, r * 0.72, r * 0.5);
    setColor(cr, look.shirt);
    cairo_fill(cr);
    // The placeholder look returns early without a face, restoring first so the clip does not
    // outlive the call.
    if (look.hair == Hair::None) {
        fillCircle(cr, cx, cy - r * 0.12, r * 0.36, white());
        cairo_restore(cr);
        return;
    }
    // The head has radius 0.4r and sits just above centre: 12 points wide in radius, centred 3
    // points up, on a 60-point picture.
    const double headY = cy - r * 0.1;
    const double head = r * 0.4;
    const Rgb hair = look.hair == Hair::GreyShort || look.hair == Hair::GreyBun ? kGreyHair : kDarkHair;
    // Long hair, pigtails and bun are painted before the skin disc, so the face covers their inner
    // part and only their edges show.
    if (look.hair == Hair::Long) {
        ellipse(cr, cx, headY + head * 0.35, head * 1.25, head * 1.3);
        setColor(cr, hair);
        cairo_fill(cr);
    }
    if (look.hair == Hair::Pigtails) {
        fillCircle(cr, cx - head * 1.15, headY + head * 0.2, head * 0.45, hair);
        fillCircle(cr, cx + head * 1.15, headY + head * 0.2, head * 0.45, hair);
    }
    if (look.hair == Hair::GreyBun)
        fillCircle(cr, cx, headY - head * 1.05, head * 0.4, hair);
    fillCircle(cr, cx, headY, head, kSkin);
    // The hair's cap over the top of the head.
    cairo_new_path(cr);
    // The cap follows a circle slightly wider than the head from just past π to just short of 2π,
    // which is the upper half when y grows downward. The curve then returns leftwards, bowing up
    // to 0.45 head above centre, so the forehead stays bare.
    cairo_arc(cr, cx, headY, head * 1.04, kPi * 1.02, kPi * 1.98);
    cairo_curve_to(cr, cx + head * 0.6, headY - head * 0.45, cx - head * 0.6, headY - head * 0.45,
                   cx - head * 1.02, headY - head * 0.05);
    cairo_close_path(cr);
    setColor(cr, hair);
    cairo_fill(cr);
    fillCircle(cr, cx - head * 0.38, headY + head * 0.15, head * 0.1, ink());
    fillCircle(cr, cx + head * 0.38, headY + head * 0.15, head * 0.1, ink());
    cairo_new_path(cr);
    // The mouth is the bottom stretch, 0.35π to 0.65π, of a small circle below the head's centre,
    // stroked with round caps.
    cairo_arc(cr, cx, headY + head * 0.3, head * 0.32, 0.35 * kPi, 0.65 * kPi);
    setColor(cr, rgb(220, 110, 100));
    cairo_set_line_width(cr, head * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Copies the Look into the closure, so the painter outlives the caller's variable. It draws in the
// top-left square of side min(w, h).
auto avatar(Look look) {
    return [look](cairo_t* cr, double w, double h) { drawAvatar(cr, 0, 0, std::min(w, h), look); };
}

// A chat bubble filling the picture but for a tail on one side at tailY.
auto bubble(Rgb fill, std::optional<Rgb> border, bool tailRight, double tailY) {
    // The tail is 6 points wide, and the body is inset 0.5 so a 1-point border centred on the path
    // stays inside the picture. For w 40 with the tail on the right, the body spans 0.5 to 34 and
    // the tip reaches 39.5.
    return [=](cairo_t* cr, double w, double h) {
        const double tail = 6;
        const double left = tailRight ? 0.5 : tail;
        const double right = tailRight ? w - tail : w - 0.5;
        roundedRectPath(cr, left, 0.5, right - left, h - 1, 8);
        const double edge = tailRight ? right : left;
        const double tip = tailRight ? w - 0.5 : 0.5;
        // roundedRectPath replaces the current path, so the tail must be added after it as its own
        // subpath.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, edge, tailY - 5);
        cairo_line_to(cr, tip, tailY);
        cairo_line_to(cr, edge, tailY + 5);
        cairo_close_path(cr);
        // The rule is set here so the fill does not depend on whatever rule earlier drawing left
        // on the context.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColor(cr, fill);
        // With a border, fill_preserve keeps the path so the same outline can be stroked at 1
        // point; without one, the fill alone consumes it.
        if (border) {
            cairo_fill_preserve(cr);
            setColor(cr, *border);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    };
}

// Fills the whole picture with a vertical gradient, then adds three faint white discs at fixed
// fractions of the size with fixed radii. At 320 × 568, the first disc sits at (272, 68.16) with
// radius 70.
void drawBackground(cairo_t* cr, double w, double h) {
    fillGradient(cr, w, h, rgb(130, 218, 235), rgb(70, 185, 225));
    fillCircle(cr, w * 0.85, h * 0.12, 70, rgb(255, 255, 255, 0.08));
    fillCircle(cr, w * 0.1, h * 0.55, 110, rgb(255, 255, 255, 0.06));
    fillCircle(cr, w * 0.75, h * 0.9, 90, rgb(255, 255, 255, 0.07));
}

void drawLogo(cairo_t* cr, double w, double h) {
    const double cx = w / 2;
    const double cy = h / 2;
    // A brand disc of radius 36 over a white one of radius 40 leaves a 4-point white ring.
    fillCircle(cr, cx, cy, 40, white());
    fillCircle(cr, cx, cy, 36, brand());
    watch(cr, cx, cy, 52, white(), brand());
    // Two arcs on each side, with radii 50 and 60, each span 0.9 radians about the horizontal:
    // angle π on the left and 0 on the right. Their alpha fades outward from 0.65 to 0.4.
    for (int i = 1; i <= 2; ++i)
        for (const double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            const double centre = side < 0 ? kPi : 0;
            cairo_arc(cr, cx, cy, 40 + i * 10, centre - 0.45, centre + 0.45);
            setColor(cr, rgb(255, 255, 255, 0.9 - i * 0.25));
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
}

// The binding prompt: a watch, an arrow and a phone showing a QR code.
void drawBindingPrompt(cairo_t* cr, double w, double h) {
    // Positions are fractions of the picture. At 240 × 268, the watch centres at (67.2, 112.56)
    // and the phone's left edge is at 144.
    fillRoundedRect(cr, 0, 0, w, h, 12, rgb(240, 250, 253));
    watch(cr, w * 0.28, h * 0.42, 110, brand(), white());
    // Size 26 fits the glyph within the watch face, which is 11/24 of 110, about 50 points wide.
    qrGlyph(cr, w * 0.28, h * 0.42, 26, brand());
    const double phoneX = w * 0.6;
    fillRoundedRect(cr, phoneX, h * 0.2, 70, 120, 10, ink());
    fillRoundedRect(cr, phoneX + 5, h * 0.2 + 12, 60, 92, 3, white());
    strokeLine(cr, phoneX + 10, h * 0.2 + 40, phoneX + 60, h * 0.2 + 40, 1.5, flowerRed());
    // The four dots fall at 103.2 to 130.2 for w 240 and lead into the chevron at 134.4.
    for (int i = 0; i < 4; ++i) {
        const double x = w * 0.43 + i * 9;
        fillCircle(cr, x, h * 0.45, 2.2, brand());
    }
    chevron(cr, w * 0.56, h * 0.45, 12, Direction::Right, 2.5, brand());
    // Height 8 with radius 4 makes pills, spaced 52 points apart, with alpha 0.25, 0.45 and 0.65.
    for (int i = 0; i < 3; ++i)
        fillRoundedRect(cr, w * 0.2 + i * 52, h * 0.82, 40, 8, 4, rgb(11, 200, 240, 0.25 + i * 0.2));
}

} // namespace

// Only appends, in a fixed order, so calling it twice adds every name twice.
void addPictures(std::vector<BundleImage>& images) {
    const Look defaultLook{rgb(190, 215, 230), rgb(150, 185, 205), Hair::None};
    const Look man{rgb(200, 232, 250), rgb(40, 120, 200), Hair::Short};
    const Look woman{rgb(255, 225, 235), rgb(235, 100, 140), Hair::Long};
    const Look oldMan{rgb(235, 230, 215), rgb(150, 110, 80), Hair::GreyShort};
    const Look oldWoman{rgb(240, 228, 245), rgb(150, 100, 170), Hair::GreyBun};
    const Look boy{rgb(200, 240, 250), brand(), Hair::Short};
    const Look girl{rgb(255, 230, 240), rgb(255, 120, 160), Hair::Pigtails};
    const Look relative{rgb(220, 240, 220), rgb(80, 170, 100), Hair::Short};

    // Head pictures: the presets by index, the placeholders and the binding form's default.
    const Look presets[] = {defaultLook, man, woman, oldMan, oldWoman, boy, girl};
    // The bound 7 must match the presets array. Picture relationship_type_i gets presets[i], so
    // index 0 is the placeholder and 6 the girl.
    for (int i = 0; i < 7; ++i)
        images.push_back({"relationship_type_" + std::to_string(i) + "@2x.png", 60, 60, avatar(presets[i])});
    images.push_back({"avatar_boy@2x.png", 60, 60, avatar(boy)});
    images.push_back({"avatar_dad@2x.png", 60, 60, avatar(man)});
    images.push_back({"avatar_mam@2x.png", 60, 60, avatar(woman)});
    images.push_back({"avatar_uncle@2x.png", 60, 60, avatar(relative)});
    images.push_back({"icon_avatar_boy@2x.png", 74, 74, avatar(boy)});
    // Uses the full width w rather than min(w, h), which is equal here because the picture is
    // square. The headset is 0.62 w, 24.8 points for w 40.
    images.push_back({"me@2x.png", 40, 40, [](cairo_t* cr, double w, double h) {
                          drawAvatar(cr, 0, 0, w, {rgb(255, 236, 210), rgb(255, 160, 60), Hair::Long});
                          headset(cr, w / 2, h * 0.42, w * 0.62, 2, ink());
                      }});
    // The child on the map: a pin whose head is the boy's picture.
    images.push_back({"per_boy@2x.png", 36, 44, [boy](cairo_t* cr, double w, double h) {
                          // At 36 × 44 the pin's unit is 44/24, so its head is centred at 22 −
                          // 3·44/24 = 16.5 = 0.375 h with radius about 14.7. The 24-point avatar
                          // is centred 2 points above that, at (18, 14.5), covering the hole.
                          mapPin(cr, w / 2, h / 2, h, brand(), white());
                          drawAvatar(cr, w / 2 - 12, h * 0.375 - 12 - 2, 24, boy);
                      }});

    images.push_back({"background@2x.png", 320, 568, drawBackground});
    images.push_back({"logo@2x.png", 200, 100, drawLogo});
    images.push_back({"addwatch_prompt@2x.png", 240, 268, drawBindingPrompt});

    // Chat bubbles: the service chat's (made resizable around their middle) and the home chat's (text rows
    // stretch them below a top cap of their height less 15, voice rows from their middle: the tail lies
    // wholly in the top half, so that neither repeats a slice of it).
    images.push_back({"chat_send_nor@2x.png", 40, 36, bubble(brand(), std::nullopt, true, 12)});
    // A tail at 12 spans 7 to 17, below the 18 midpoint of a 36-point bubble. The 40-point ones at
    // 13 span 8 to 18, below 20.
    images.push_back({"chat_recive_nor@2x.png", 40, 36, bubble(white(), line(), false, 12)});
    images.push_back({"im_item_self_bg@2x.png", 50, 40, bubble(brand(), std::nullopt, true, 13)});
    images.push_back({"im_item_other_bg@2x.png", 50, 40, bubble(white(), line(), false, 13)});
}
