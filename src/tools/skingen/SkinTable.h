// The skin bitmaps the program reads from the folder Skin2 beside it: one entry per file.
// The generator draws every entry by its kind; the tests walk the same table to check the output.
#pragma once

#include <cstdint>
#include <span>

namespace skingen {

// How a picture is drawn. Each kind is one recipe; an entry only picks the recipe and its data.
enum class Kind : std::uint8_t {
    Icon,        // a glyph on a transparent ground (message-box pictures, small toolbar icons)
    Tile,        // a rounded square of the tone carrying a glyph or the first character of the label
    Button,      // a rounded button face in one state, with an optional glyph and label
    FlatButton,  // a caption-bar button: a glyph, no face when normal, a tinted face on hover and press
    Frame,       // a window background for nine-slicing: a title band n pixels high over a light body
    FramePiece,  // one of the eight pieces of a frame that is put together piece by piece (see Edge)
    Band,        // a horizontal strip shaded from top to bottom, stretched sideways (title strips, tabs)
    Column,      // a vertical strip shaded from left to right, stretched downwards
    Fill,        // one plain colour with a one-pixel border (calendar cells, selections)
    Line,        // a separator line
    Picture,     // a calm illustration: a soft panel with a glyph and the label
    CheckStrip,  // check-box cells side by side: unchecked, unchecked pressed, disabled, checked, checked pressed
    RadioStrip,  // radio cells side by side: unchecked, unchecked hover, checked, checked hover
    Check,       // one check-box mark in a state (checked when the glyph is Tick)
    Radio,       // one radio mark in a state (chosen when the glyph is Dot)
    DotStrip,    // carousel dots: n numbered columns, the idle row over the current row
    Digit,       // one digit, the label
    DigitSheet,  // the digits 0 to 9 across, n rows, one colour per row
    Spinner,     // n frames of a turning arc: side by side in a still picture, as frames in an animation
    ScrollSheet, // the parts of a drawn scroll bar at the positions its reader cuts them from
    QrCode,      // a square pattern standing where a download code is shown
    MenuBack,    // a popup menu's background: a 3-pixel frame round a light body with an icon column n wide
    Stencil,     // a glyph in pure black on the key colour, not antialiased (recoloured by raster operations)
    IconStrip,   // n square icons side by side (a toolbar's pictures): the entry's glyph and those after it
};

// The colour family of a picture; the recipes take their shades from it.
enum class Tone : std::uint8_t { Slate, Blue, Green, Orange, Red, Grey, Light, Dark };

// The state a picture shows; buttons and marks shade themselves by it.
enum class State : std::uint8_t { Normal, Hover, Pressed, Disabled, Focus };

enum class Glyph : std::uint8_t {
    None, Info, Question, Warning, Pass, Cross, Minus, Maximize, Restore, ArrowDown, ArrowUp,
    ArrowLeft, ArrowRight, First, Last, Plus, Tick, Dot, Star, Search, Help, Chat, Chart, Grid,
    Calendar, Clock, Printer, Cloud, Sync, Lock, Person, Shop, Box, Document, Money, Gear, Phone,
    Image, LineTool, RectTool, TextTool, AlignLeft, AlignRight, AlignTop, AlignBottom,
    SameHeight, SameWidth, SameSize, Save, Preview, Backup, Mail, Gift, Heart, Home,
    ArrowFoot,  // a small down arrow at the foot, leaving the top for a count
};

// Which piece of a frame a FramePiece is.
enum class Edge : std::uint8_t { NoEdge, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

// Corners cut out with the key colour (magenta); a region is taken from them, or a transparent blit leaves them out.
enum Corner : std::uint8_t { NoCorner = 0, TopLeftCorner = 1, TopRightCorner = 2, BottomLeftCorner = 4,
                             BottomRightCorner = 8, TopCorners = 3, BottomCorners = 12, AllCorners = 15 };

struct SkinEntry {
    const char* path;    // below Skin2, '/' between folders, UTF-8; the extension picks the file format
    int width;
    int height;
    Kind kind;
    Tone tone;
    State state;
    Glyph glyph;
    const char* label = nullptr; // text drawn into the picture (UTF-8)
    int n = 0;                   // what the kind counts or measures: cells, frames, rows, band height;
                                 // a Button with 1 draws its glyph at its right end, clear of a caption
    std::uint8_t corners = NoCorner; // Corner bits keyed to magenta
    Edge edge = Edge::NoEdge;    // FramePiece only
};

// Every picture, in the order the generator writes them.
std::span<const SkinEntry> skinTable();

// The exact key colour, 0xRRGGBB.
inline constexpr std::uint32_t kKeyColour = 0xFF00FF;

} // namespace skingen
