#pragma once

#include <gtk/gtk.h>

#include <string>

#include "core/launcher/geometry.h"

// Stretches the whole of `picture` onto `place`, pixel for pixel without smoothing, as the
// frame pieces are drawn.
void StretchPicture(cairo_t* cr, GdkPixbuf* picture, const Rect& place);

struct TextColour {
  double red = 1;
  double green = 1;
  double blue = 1;
};
// A colour of the form 0x00BBGGRR.
TextColour FromColorRef(std::int32_t color);

// `text` (UTF-8) in the widget's font made bold, its top-left corner at `origin`.
void DrawBoldText(cairo_t* cr, GtkWidget* widget, const std::string& text, Point origin, TextColour colour);
