/*
 * Registers the bundle's bar, button, strip and mark pictures by appending one BundleImage per
 * file to the caller's vector. Each entry pairs a file name and a point size with a drawing
 * callable that is run later with a cairo context and that entry's width and height. The factories
 * in the anonymous namespace return lambdas that capture their parameters by value, so the
 * callables stay valid after the factory returns. centred adapts a glyph drawn from a centre and a
 * size into that (context, width, height) form.
 */
#include "Catalogue.h"
#include "Shapes.h"

#include <algorithm>
#include <utility>

using namespace shapes;

namespace {

// A glyph centred in the whole picture, sized to its shorter side.
template <class Draw> auto centred(Draw draw) {
    // For a 22 by 22 picture the glyph gets centre (11, 11) and size 22; for a 52 by 52 one it
    // gets (26, 26) and 52. The glyph is copied into the returned lambda, so a temporary lambda
    // passed in may safely go out of scope.
    return [draw](cairo_t* cr, double width, double height) {
        draw(cr, width / 2, height / 2, std::min(width, height));
    };
}

// Paints the whole picture, edge to edge, in one colour; cairo_fill clears the path afterwards, so
// the next drawing on the context starts empty.
void solid(cairo_t* cr, double width, double height, Rgb color) {
    cairo_rectangle(cr, 0, 0, width, height);
    setColor(cr, color);
    cairo_fill(cr);
}

// A bar across the screen with a hairline at the top or bottom.
auto bar(Rgb color, bool lineOnTop) {
    return [color, lineOnTop](cairo_t* cr, double width, double height) {
        solid(cr, width, height, color);
        // The hairline is 0.5 points wide and centred 0.25 from the edge, so it covers exactly the
        // outermost half point; at two pixels per point that is one whole pixel row. For a
        // 44-point bar with the line at the bottom, y is 43.75.
        const double y = lineOnTop ? 0.25 : height - 0.25;
        strokeLine(cr, 0, y, width, y, 0.5, line());
    };
}

// An L of the reader window's corner whose vertex is the picture's centre; dx and dy say where its
// arms point.
auto readerCorner(double dx, double dy) {
    // For the 32-point pictures the vertex is (16, 16) and each arm runs 14 points. The 4-point
    // square cap adds 2 more, so an arm ends at 16 + 14 + 2 = 32 or 16 − 14 − 2 = 0, exactly on
    // the picture edge. readerCorner(1, 1) sends the arms right and down.
    return [dx, dy](cairo_t* cr, double width, double height) {
        const double cx = width / 2;
        const double cy = height / 2;
        // Drops any leftover path, so the L does not join a previous current point.
        cairo_new_path(cr);
        cairo_move_to(cr, cx + dx * 14, cy);
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy + dy * 14);
        setColor(cr, brand());
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
        cairo_stroke(cr);
    };
}

auto roundButton(bool withPlus) {
    return [withPlus](cairo_t* cr, double width, double height) {
        // For 36 points the disc radius is 17 and the white ring is centred at 18, half the side,
        // on the disc's rim. withPlus only picks plus or minus; size and stroke are the same for
        // both.
        const double radius = std::min(width, height) / 2 - 1;
        fillCircle(cr, width / 2, height / 2, radius, brand());
        strokeCircle(cr, width / 2, height / 2, radius + 1, 1.5, white());
        if (withPlus)
            plus(cr, width / 2, height / 2, radius, 3, white());
        else
            minus(cr, width / 2, height / 2, radius, 3, white());
    };
}

auto zoomButton(bool zoomIn) {
    return [zoomIn](cairo_t* cr, double width, double height) {
        // The card is inset 2 points on every side: for 41 by 50 it spans 37 by 46 with 6-point
        // corners, in 95 % opaque white. The glyph size stays at 16 whatever the picture's size.
        fillRoundedRect(cr, 2, 2, width - 4, height - 4, 6, rgb(255, 255, 255, 0.95));
        strokeRoundedRect(cr, 2, 2, width - 4, height - 4, 6, 1, line());
        if (zoomIn)
            plus(cr, width / 2, height / 2, 16, 3, ink());
        else
            minus(cr, width / 2, height / 2, 16, 3, ink());
    };
}

auto mapControl(int kind) {
    return [kind](cairo_t* cr, double width, double height) {
        const double cx = width / 2;
        const double cy = height / 2;
        // The ring's radius comes from the width alone, which fits the square 30-point entries.
        // kind 0 draws the arrow, 1 the bars, and any other value the cross.
        strokeCircle(cr, cx, cy, width / 2, 1.5, brand());
        if (kind == 0)
            downloadArrow(cr, cx, cy, width * 0.55, 2, brand());
        else if (kind == 1)
            pauseBars(cr, cx, cy, width * 0.6, brand());
        else
            cross(cr, cx, cy, width * 0.3, 2, brand());
    };
}

auto deleteKey(Rgb color) {
    return [color](cairo_t* cr, double width, double height) {
        cairo_new_path(cr);
        // For 24 by 18 the outline runs (1, 9), (7.2, 1.5), (22.5, 1.5), (22.5, 16.5), (7.2, 16.5)
        // and closes back to the left point. The cross sits at 60 % of the width, right of the
        // slant, with size 6.3.
        cairo_move_to(cr, 1, height / 2);
        cairo_line_to(cr, width * 0.3, 1.5);
        cairo_line_to(cr, width - 1.5, 1.5);
        cairo_line_to(cr, width - 1.5, height - 1.5);
        cairo_line_to(cr, width * 0.3, height - 1.5);
        cairo_close_path(cr);
        setColor(cr, color);
        cairo_fill(cr);
        cross(cr, width * 0.6, height / 2, height * 0.35, 1.6, white());
    };
}

auto dot(Rgb color) {
    return [color](cairo_t* cr, double width, double height) {
        fillCircle(cr, width / 2, height / 2, std::min(width, height) / 2, color);
    };
}

auto choice(bool chosen, double ring) {
    return [chosen, ring](cairo_t* cr, double width, double height) {
        // ring is the outline width of the unchosen circle; the chosen state scales it by 1.2 for
        // the check stroke, so 1.5 gives 1.8 and 1.8 gives 2.16. For 20 points the radius is 10
        // and the check's size 11.
        const double radius = std::min(width, height) / 2;
        if (chosen) {
            fillCircle(cr, width / 2, height / 2, radius, brand());
            checkmark(cr, width / 2, height / 2, radius * 1.1, ring * 1.2, white());
        } else {
            strokeCircle(cr, width / 2, height / 2, radius, ring, line());
        }
    };
}

auto modeButton(bool keyboardGlyph, bool pressed) {
    return [keyboardGlyph, pressed](cairo_t* cr, double width, double height) {
        // pressed picks the brand colour over muted for both the ring and the glyph; white is
        // passed only as the keyboard's second colour.
        const Rgb color = pressed ? brand() : muted();
        strokeCircle(cr, width / 2, height / 2, std::min(width, height) / 2, 1.5, color);
        if (keyboardGlyph)
            keyboard(cr, width / 2, height / 2, width * 0.6, color, white());
        else
            microphone(cr, width / 2, height / 2, width * 0.55, color);
    };
}

} // namespace

// Appends without clearing images, so entries from other add functions already in the vector stay
// in place.
void addBarAndButtonImages(std::vector<BundleImage>& images) {
    // Drawn at half their size by the navigation bar, centred-image buttons and the bottom bar.
    images.push_back({"arrow_left.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
                          chevron(cr, x, y, s, Direction::Left, 2.5, white());
                      })});
    images.push_back(
        {"titlebar_arrow_left.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
             chevron(cr, x, y, s, Direction::Left, 2.5, flowerRed());
         })});
    images.push_back({"icon_add_person.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
                          person(cr, x - 2, y + 1, s * 0.8, white());
                          plus(cr, x + 7.5, y - 6, 6, 2, white());
                      })});
    images.push_back({"icon_more.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
                          dots(cr, x, y, s, white());
                      })});
    images.push_back({"icon_takephoto.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
                          camera(cr, x, y, s, white(), brand());
                      })});
    images.push_back({"icon_index_phone.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
                          handset(cr, x, y, s, white());
                      })});
    images.push_back({"history_track_btn.png", 22, 22, centred([](cairo_t* cr, double x, double y, double s) {
                          track(cr, x, y, s, 2, white());
                      })});
    images.push_back(
        {"icon_shanchu_unfocused.png", 22, 22,
         centred([](cairo_t* cr, double x, double y, double s) { trashCan(cr, x, y, s, white()); })});
    const Rgb tabIdle = rgb(160, 160, 160);
    // The brace list deduces pairs of const char* and bool. Each pass adds the chat, position and
    // set icons, for example "icon_chat.png" and then "icon_chat_press.png", in idle grey or in
    // the accent colour. Each lambda captures that pass's colour by value.
    for (const auto& [name, pressed] : {std::pair{"", false}, {"_press", true}}) {
        const Rgb color = pressed ? accent() : tabIdle;
        images.push_back({std::string("icon_chat") + name + ".png", 24, 24,
                          centred([color](cairo_t* cr, double x, double y, double s) {
                              speechBubble(cr, x, y, s, color);
                          })});
        images.push_back({std::string("icon_position") + name + ".png", 24, 24,
                          centred([color](cairo_t* cr, double x, double y, double s) {
                              mapPin(cr, x, y, s, color, white());
                          })});
        images.push_back({std::string("icon_set") + name + ".png", 24, 24,
                          centred([color](cairo_t* cr, double x, double y, double s) {
                              gear(cr, x, y, s, color, white());
                          })});
    }
    // The face-board switch: a centred-image button 45 points square shows it 26 points wide.
    images.push_back({"board_emoji@2x.png", 52, 52, centred([](cairo_t* cr, double x, double y, double s) {
                          // With s = 52 the face ring has radius about 21.8 and a 3-point stroke,
                          // and the eyes sit 6.76 points either side of the centre and 4.16 above
                          // it.
                          strokeCircle(cr, x, y, s * 0.42, 3, muted());
                          fillCircle(cr, x - s * 0.13, y - s * 0.08, s * 0.05, muted());
                          fillCircle(cr, x + s * 0.13, y - s * 0.08, s * 0.05, muted());
                          cairo_new_path(cr);
                          // Cairo angles grow clockwise because y points down, so 0.5 to 2.64
                          // radians is an arc below the centre. It is nearly symmetric about
                          // straight down, since 2.64 is close to π − 0.5: a smile.
                          cairo_arc(cr, x, y + s * 0.02, s * 0.2, 0.5, 2.64);
                          setColor(cr, muted());
                          cairo_set_line_width(cr, 3);
                          cairo_stroke(cr);
                      })});
    images.push_back({"board_system@2x.png", 52, 52, centred([](cairo_t* cr, double x, double y, double s) {
                          keyboard(cr, x, y, s * 0.85, muted(), white());
                      })});

    // Bars and strips.
    images.push_back(
        {"RootNavBG@2x.png", 320, 64, [](cairo_t* cr, double w, double h) { solid(cr, w, h, brand()); }});
    // One point high and filled across the full width with the line colour.
    images.push_back(
        {"more_sperate@2x.png", 320, 1, [](cairo_t* cr, double w, double h) { solid(cr, w, h, line()); }});
    // The ok and chat bars carry their hairline on top; pic_wb_hd carries it at the bottom.
    images.push_back({"ok_bg@2x.png", 320, 44, bar(rgb(248, 248, 248), true)});
    images.push_back({"chat_bottom_bg@2x.png", 320, 44, bar(rgb(245, 245, 245), true)});
    images.push_back({"pic_wb_hd@2x.png", 320, 40, bar(rgb(250, 250, 250), false)});
    images.push_back({"chat_bottom_textfield@2x.png", 280, 30, [](cairo_t* cr, double w, double h) {
                          // The fill is inset half a point, while the 1-point stroke is centred on
                          // the picture edge. Its inner half therefore covers exactly that half
                          // point, and the border and fill meet without overlapping.
                          fillRoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 5, white());
                          strokeRoundedRect(cr, 0, 0, w, h, 5, 1, line());
                      }});
    images.push_back({"message_ok@2x.png", 60, 30, [](cairo_t* cr, double w, double h) {
                          fillRoundedRect(cr, 0, 0, w, h, 4, brand());
                          checkmark(cr, w / 2, h / 2, 16, 2.5, white());
                      }});
    // The scanner's second back control lies over its title bar's arrow and title: a clear picture, so
    // that one arrow shows and the control still answers a tap there.
    images.push_back({"bar_back@2x.png", 60, 24, [](cairo_t*, double, double) {}});

    // The QR reader's window.
    images.push_back({"QRCodeLine@2x.png", 300, 12, [](cairo_t* cr, double w, double h) {
                          // The gradient runs along x from 0 to w in one cyan, with alpha 0 at
                          // both ends and 1 in the middle. The 2-point band at h / 2 − 1, which is
                          // 5 to 7 for 12 points, therefore fades out toward both sides.
                          cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, w, 0);
                          cairo_pattern_add_color_stop_rgba(glow, 0, 11 / 255.0, 200 / 255.0, 240 / 255.0, 0);
                          cairo_pattern_add_color_stop_rgba(glow, 0.5, 11 / 255.0, 200 / 255.0, 240 / 255.0,
                                                            1);
                          cairo_pattern_add_color_stop_rgba(glow, 1, 11 / 255.0, 200 / 255.0, 240 / 255.0, 0);
                          cairo_rectangle(cr, 0, h / 2 - 1, w, 2);
                          cairo_set_source(cr, glow);
                          cairo_fill(cr);
                          // cairo_set_source keeps its own reference, so releasing this one after
                          // the fill frees the pattern only once the context no longer uses it.
                          cairo_pattern_destroy(glow);
                      }});
    images.push_back({"QRCodeTopLeft@2x.png", 32, 32, readerCorner(1, 1)});
    images.push_back({"QRCodeTopRight@2x.png", 32, 32, readerCorner(-1, 1)});
    images.push_back({"QRCodebottomLeft@2x.png", 32, 32, readerCorner(1, -1)});
    images.push_back({"QRCodebottomRight@2x.png", 32, 32, readerCorner(-1, -1)});

    // Buttons.
    images.push_back({"add_normal@2x.png", 36, 36, roundButton(true)});
    images.push_back({"sub_normal@2x.png", 36, 36, roundButton(false)});
    images.push_back({"map_big_normal@2x.png", 41, 50, zoomButton(true)});
    images.push_back({"map_small_normal@2x.png", 41, 50, zoomButton(false)});
    images.push_back({"icon_add@2x.png", 62, 62, [](cairo_t* cr, double w, double h) {
                          // The outline is inset 1.5 points and dashed 5 on, 4 off.
                          roundedRectPath(cr, 1.5, 1.5, w - 3, h - 3, 6);
                          const double dash[] = {5, 4};
                          cairo_set_dash(cr, dash, 2, 0);
                          setColor(cr, line());
                          cairo_set_line_width(cr, 1.5);
                          cairo_stroke(cr);
                          // Dash settings stay on the context; clearing them keeps the plus and
                          // any later strokes solid.
                          cairo_set_dash(cr, nullptr, 0, 0);
                          plus(cr, w / 2, h / 2, 22, 3, muted());
                      }});
    // mapControl kinds: 0 is the download arrow, 1 the pause bars, 2 the cross.
    images.push_back({"download@2x.png", 30, 30, mapControl(0)});
    images.push_back({"pause@2x.png", 30, 30, mapControl(1)});
    images.push_back({"delete@2x.png", 30, 30, mapControl(2)});
    // The two delete keys differ only in fill colour.
    images.push_back({"del_emoji_normal@2x.png", 24, 18, deleteKey(muted())});
    images.push_back({"del_emoji_select@2x.png", 24, 18, deleteKey(ink())});
    images.push_back({"icon_text@2x.png", 30, 30, modeButton(true, false)});
    images.push_back({"icon_text_click@2x.png", 30, 30, modeButton(true, true)});
    images.push_back({"icon_voice@2x.png", 30, 30, modeButton(false, false)});
    images.push_back({"icon_voice_click@2x.png", 30, 30, modeButton(false, true)});

    // Marks: page dots (the current page's image is the "inactive" one), choices, arrows.
    images.push_back({"inactive_page_image@2x.png", 8, 8, dot(brand())});
    images.push_back({"active_page_image@2x.png", 8, 8, dot(rgb(200, 200, 200))});
    images.push_back({"oval_selected@2x.png", 20, 20, choice(true, 1.5)});
    images.push_back({"oval_unselected@2x.png", 20, 20, choice(false, 1.5)});
    images.push_back({"ic_radiobutton_checked@2x.png", 22, 22, choice(true, 1.8)});
    images.push_back({"ic_radiobutton_normal@2x.png", 22, 22, choice(false, 1.8)});
    images.push_back({"btn_right@2x.png", 9, 17, [](cairo_t* cr, double w, double h) {
                          // The size comes from the height: 17 × 0.85 = 14.45. btn_down takes its
                          // size from the width instead, 20 × 0.8 = 16, because it is wider than
                          // tall.
                          chevron(cr, w / 2, h / 2, h * 0.85, Direction::Right, 1.6, rgb(190, 190, 190));
                      }});
    images.push_back({"btn_down@2x.png", 20, 12, [](cairo_t* cr, double w, double h) {
                          chevron(cr, w / 2, h / 2, w * 0.8, Direction::Down, 1.6, rgb(190, 190, 190));
                      }});
    images.push_back({"arrow_right@2x.png", 12, 12, centred([](cairo_t* cr, double x, double y, double s) {
                          chevron(cr, x, y, s, Direction::Right, 1.5, muted());
                      })});
    images.push_back({"arrow_down@2x.png", 12, 12, centred([](cairo_t* cr, double x, double y, double s) {
                          chevron(cr, x, y, s, Direction::Down, 1.5, muted());
                      })});
    images.push_back({"Icon_Explore@2x.png", 24, 24, centred([](cairo_t* cr, double x, double y, double s) {
                          // Same drawing as icon_add_person except for the 24-point size and the
                          // plus shifted 8 rather than 7.5 points right.
                          person(cr, x - 2, y + 1, s * 0.8, white());
                          plus(cr, x + 8, y - 6, 6, 2, white());
                      })});
    images.push_back({"Icon_Home@2x.png", 24, 24, centred([](cairo_t* cr, double x, double y, double s) {
                          watch(cr, x, y, s, white(), brand());
                      })});
}
