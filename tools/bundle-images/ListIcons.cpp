/*
 * Registers list, grid and small-mark pictures. Most go through badge, which wraps a Glyph (a
 * shape drawn from a centre, a size and a colour) in a square picture of a coloured disc with the
 * glyph in white on top. panelPicture does the same for 80-point panels, using translucent discs
 * and a brand-coloured glyph. The remaining entries are drawn inline, and two loops generate
 * numbered series for the voice wave and the recorder meter, all appended to the caller's vector.
 */
#include "Catalogue.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdio>

using namespace shapes;

namespace {

using Glyph = std::function<void(cairo_t*, double cx, double cy, double size, Rgb color)>;

// A row or grid icon: a coloured disc with a white glyph.
BundleImage badge(std::string file, double size, Rgb color, Glyph glyph) {
    // The file name is moved in and the glyph is copied into the lambda. For 45 points the disc
    // radius is 22.5 and the glyph size 24.75; for 30 points they are 15 and 16.5. The glyph's
    // colour argument is white, whatever the disc colour.
    return {std::move(file), size, size, [color, glyph](cairo_t* cr, double w, double h) {
                const double side = std::min(w, h);
                fillCircle(cr, w / 2, h / 2, side / 2, color);
                glyph(cr, w / 2, h / 2, side * 0.55, white());
            }};
}

// A white panel picture for the locating and listening pop-ups.
BundleImage panelPicture(std::string file, Glyph glyph) {
    return {std::move(file), 80, 80, [glyph](cairo_t* cr, double w, double h) {
                // The radius-38 disc at 0.12 alpha lies under the radius-28 disc at 0.2, so the
                // inner area shows both layers and reads darker than the outer band. The radii and
                // the glyph size of 40 are fixed; width and height only place the centre.
                fillCircle(cr, w / 2, h / 2, 38, rgb(11, 200, 240, 0.12));
                fillCircle(cr, w / 2, h / 2, 28, rgb(11, 200, 240, 0.2));
                glyph(cr, w / 2, h / 2, 40, brand());
            }};
}

} // namespace

void addListIcons(std::vector<BundleImage>& images) {
    const Rgb orange = rgb(255, 160, 60);
    const Rgb green = rgb(76, 196, 120);
    const Rgb violet = rgb(140, 120, 230);
    const Rgb teal = rgb(5, 169, 244);

    // The settings grid (45 points) and the rows of the system, functions, discovery and service screens.
    images.push_back(badge("icon_people@2x.png", 45, brand(),
                           [](cairo_t* cr, double x, double y, double s, Rgb c) { person(cr, x, y, s, c); }));
    // Lambdas that capture the badge's own colour (violet here, and elsewhere orange, green or
    // teal) pass it as the shape's second colour, so anything the shape paints with it matches the
    // disc beneath.
    images.push_back(
        badge("icon_disturb@2x.png", 45, violet,
              [violet](cairo_t* cr, double x, double y, double s, Rgb c) { moon(cr, x, y, s, c, violet); }));
    images.push_back(badge(
        "icon_flower@2x.png", 45, rgb(255, 120, 120),
        [](cairo_t* cr, double x, double y, double s, Rgb c) { flower(cr, x, y, s, c, rgb(255, 210, 90)); }));
    images.push_back(
        badge("icon_clock@2x.png", 45, orange, [orange](cairo_t* cr, double x, double y, double s, Rgb c) {
            clockFace(cr, x, y, s, c, orange);
        }));
    images.push_back(
        badge("icon_location@2x.png", 45, green,
              [green](cairo_t* cr, double x, double y, double s, Rgb c) { mapPin(cr, x, y, s, c, green); }));
    images.push_back(
        badge("icon_expenses@2x.png", 45, orange,
              [orange](cairo_t* cr, double x, double y, double s, Rgb c) { coin(cr, x, y, s, c, orange); }));
    images.push_back(
        badge("icon_watchs@2x.png", 45, teal,
              [teal](cairo_t* cr, double x, double y, double s, Rgb c) { watch(cr, x, y, s, c, teal); }));
    images.push_back(badge("icon_function@2x.png", 45, violet,
                           [](cairo_t* cr, double x, double y, double s, Rgb c) { grid(cr, x, y, s, c); }));
    images.push_back(badge(
        "icon_system@2x.png", 45, rgb(120, 140, 160),
        [](cairo_t* cr, double x, double y, double s, Rgb c) { gear(cr, x, y, s, c, rgb(120, 140, 160)); }));
    images.push_back(
        badge("icon_phone@2x.png", 30, brand(),
              [](cairo_t* cr, double x, double y, double s, Rgb c) { handset(cr, x, y, s, c); }));
    // The extra argument s / 10 scales with the glyph: 16.5 × 0.1 = 1.65 for a 30-point badge.
    images.push_back(
        badge("icon_set_hear@2x.png", 30, violet,
              [](cairo_t* cr, double x, double y, double s, Rgb c) { ear(cr, x, y, s, s / 10, c); }));
    images.push_back(
        badge("icon_map@2x.png", 30, green,
              [](cairo_t* cr, double x, double y, double s, Rgb c) { foldedMap(cr, x, y, s, c); }));
    images.push_back(
        badge("icon_client@2x.png", 30, orange,
              [](cairo_t* cr, double x, double y, double s, Rgb c) { headset(cr, x, y, s, s / 10, c); }));
    images.push_back(badge("icon_safety@2x.png", 30, green,
                           [](cairo_t* cr, double x, double y, double s, Rgb c) { shield(cr, x, y, s, c); }));
    images.push_back(
        badge("icon_off@2x.png", 30, rgb(240, 90, 80),
              [](cairo_t* cr, double x, double y, double s, Rgb c) { power(cr, x, y, s, s / 10, c); }));
    images.push_back(
        badge("icon_watch@2x.png", 30, teal,
              [teal](cairo_t* cr, double x, double y, double s, Rgb c) { watch(cr, x, y, s, c, teal); }));
    images.push_back(
        badge("icon_volume@2x.png", 30, brand(), [](cairo_t* cr, double x, double y, double s, Rgb c) {
            speakerWaves(cr, x + s * 0.1, y, s, 2, c);
        }));
    images.push_back(
        badge("icon_xc@2x.png", 30, rgb(255, 150, 90), [](cairo_t* cr, double x, double y, double s, Rgb c) {
            photo(cr, x, y, s, c, rgb(255, 150, 90));
        }));
    images.push_back(
        badge("icon_hd@2x.png", 30, brand(),
              [](cairo_t* cr, double x, double y, double s, Rgb c) { speechBubble(cr, x, y, s, c); }));
    images.push_back(
        badge("icon_bd@2x.png", 30, green,
              [green](cairo_t* cr, double x, double y, double s, Rgb c) { book(cr, x, y, s, c, green); }));
    images.push_back(badge("share_weixin_icon@2x.png", 40, rgb(80, 190, 90),
                           [](cairo_t* cr, double x, double y, double s, Rgb c) {
                               // Two bubbles overlap: a larger one shifted up and left, and a
                               // smaller one shifted down and right. For 40 points s is 22, giving
                               // sizes 16.5 and 13.2.
                               speechBubble(cr, x - s * 0.12, y - s * 0.08, s * 0.75, c);
                               speechBubble(cr, x + s * 0.2, y + s * 0.18, s * 0.6, c);
                           }));
    images.push_back(
        badge("icon_complain@2x.png", 40, orange,
              [](cairo_t* cr, double x, double y, double s, Rgb c) { headset(cr, x, y, s, s / 10, c); }));

    // Location modes (31 points).
    images.push_back(badge("frequency_high@2x.png", 31, rgb(240, 90, 80),
                           [](cairo_t* cr, double x, double y, double s, Rgb c) {
                               // The high and mid modes differ in disc colour and in the fourth
                               // argument, 4 against 2; both pass 40 % white as the second colour.
                               signalBars(cr, x, y, s, 4, c, rgb(255, 255, 255, 0.4));
                           }));
    images.push_back(
        badge("frequency_mid@2x.png", 31, green, [](cairo_t* cr, double x, double y, double s, Rgb c) {
            signalBars(cr, x, y, s, 2, c, rgb(255, 255, 255, 0.4));
        }));
    images.push_back(
        badge("icon_type_mid@2x.png", 31, brand(),
              [](cairo_t* cr, double x, double y, double s, Rgb c) { clockFace(cr, x, y, s, c, brand()); }));

    // Small marks beside texts.
    images.push_back({"ic_member_group_all@2x.png", 30, 15, [](cairo_t* cr, double w, double h) {
                          // On the 30 by 15 card the handset sits at 30 % of the width and the pin
                          // at 72 %, both sized from the height.
                          fillRoundedRect(cr, 0, 0, w, h, 3, brand());
                          handset(cr, w * 0.3, h / 2, h * 0.8, white());
                          mapPin(cr, w * 0.72, h / 2, h * 0.85, white(), brand());
                      }});
    images.push_back({"ic_member_group_call@2x.png", 15, 15, [green](cairo_t* cr, double w, double h) {
                          fillRoundedRect(cr, 0, 0, w, h, 3, green);
                          handset(cr, w / 2, h / 2, h * 0.8, white());
                      }});
    // The same glyph as icon_code, in ink here and in white there, sized to the full width.
    images.push_back({"icon_qr@2x.png", 22, 22,
                      [](cairo_t* cr, double w, double h) { qrGlyph(cr, w / 2, h / 2, w, ink()); }});
    images.push_back({"icon_code@2x.png", 21, 21,
                      [](cairo_t* cr, double w, double h) { qrGlyph(cr, w / 2, h / 2, w, white()); }});
    images.push_back({"icon_comment@2x.png", 20, 18, [](cairo_t* cr, double w, double h) {
                          speechBubble(cr, w / 2, h / 2, h, rgb(185, 185, 185));
                      }});
    images.push_back({"icon_good@2x.png", 20, 18, [](cairo_t* cr, double w, double h) {
                          thumbUp(cr, w / 2, h / 2, h, rgb(185, 185, 185));
                      }});
    images.push_back({"icon_good_press@2x.png", 20, 18,
                      [](cairo_t* cr, double w, double h) { thumbUp(cr, w / 2, h / 2, h, flowerRed()); }});
    images.push_back({"ic_tips@2x.png", 20, 20, [](cairo_t* cr, double w, double h) {
                          infoMark(cr, w / 2, h / 2, w, brand(), white());
                      }});
    images.push_back({"img_warning@2x.png", 28, 28, [](cairo_t* cr, double w, double h) {
                          warningTriangle(cr, w / 2, h / 2, w, rgb(255, 170, 40), white());
                      }});
    images.push_back({"ic_step@2x.png", 9, 17,
                      [](cairo_t* cr, double w, double h) { footprint(cr, w / 2, h / 2, w, h, brand()); }});
    images.push_back({"pic_date@2x.png", 16, 16, [](cairo_t* cr, double w, double h) {
                          calendar(cr, w / 2, h / 2, w, rgb(255, 188, 101), white());
                      }});
    images.push_back({"pic_year@2x.png", 41, 41, [](cairo_t* cr, double w, double h) {
                          // A white disc ringed in the date orange at the same radius.
                          fillCircle(cr, w / 2, h / 2, w / 2, white());
                          strokeCircle(cr, w / 2, h / 2, w / 2, 2, rgb(255, 188, 101));
                      }});
    images.push_back({"history_dot@2x.png", 14, 14, [teal](cairo_t* cr, double w, double h) {
                          // The teal disc is 2.5 points smaller, leaving a white ring: for 14
                          // points the radii are 7 and 4.5.
                          fillCircle(cr, w / 2, h / 2, w / 2, white());
                          fillCircle(cr, w / 2, h / 2, w / 2 - 2.5, teal);
                      }});
    images.push_back({"big_red_flower_icon@2x.png", 40, 40, [](cairo_t* cr, double w, double h) {
                          flower(cr, w / 2, h / 2, w, flowerRed(), rgb(255, 210, 90));
                      }});
    images.push_back(panelPicture("ic_nowpos@2x.png", [](cairo_t* cr, double x, double y, double s, Rgb c) {
        // The locating panel shows the target glyph; the listening panel below shows the ear, with
        // s / 10 = 4.
        target(cr, x, y, s, c);
    }));
    images.push_back(panelPicture("qintinBG@2x.png", [](cairo_t* cr, double x, double y, double s, Rgb c) {
        ear(cr, x, y, s, s / 10, c);
    }));

    // The voice wave of a chat row: a source and zero to two waves.
    for (int waves = 0; waves <= 2; ++waves)
        images.push_back({"fs_icon_wave_" + std::to_string(waves) + "@2x.png", 16, 20,
                          [waves](cairo_t* cr, double w, double h) {
                              // Produces fs_icon_wave_0 to fs_icon_wave_2, with the wave count
                              // passed straight through and the centre shifted 1 point right.
                              speakerWaves(cr, w / 2 + 1, h / 2, h, waves, rgb(90, 90, 90));
                          }});

    // The recorder's level meter: a microphone and 14 steps of bars beside it.
    for (int level = 1; level <= 14; ++level) {
        char name[32];
        // "%02d" gives record_animate_01 through record_animate_14.
        std::snprintf(name, sizeof name, "record_animate_%02d@2x.png", level);
        images.push_back({name, 80, 80, [level](cairo_t* cr, double w, double h) {
                              microphone(cr, w * 0.35, h / 2, 52, white());
                              for (int bar = 0; bar < 7; ++bar) {
                                  // Seven bars rise from y 62.4 (80 × 0.78) in 7-point steps up to
                                  // 20.4. Each starts at x 49.6 and is 2.5 points wider than the
                                  // one below, from 8 to 23 points.
                                  const double y = h * 0.78 - bar * 7;
                                  // Bar b lights when 2b < level. Levels 1 and 2 light only bar 0,
                                  // level 3 lights bars 0 and 1, and levels 13 and 14 both light
                                  // all seven.
                                  const bool lit = bar * 2 < level;
                                  fillRoundedRect(cr, w * 0.62, y, 8 + bar * 2.5, 4, 2,
                                                  lit ? white() : rgb(255, 255, 255, 0.25));
                              }
                          }});
    }
}
