/*
 * Paints pictures and text with cairo and unpacks a packed colour. StretchPicture scales a whole
 * pixbuf into a rectangle, and DrawBoldText draws text in its widget's font made bold; both save
 * and restore the cairo state around their painting.
 */
#include "gtk/gamewindow/picture_painting.h"

void StretchPicture(cairo_t* cr, GdkPixbuf* picture, const Rect& place) {
  // An empty place would make the scale zero, so nothing is drawn.
  if (picture == nullptr || place.Width() <= 0 || place.Height() <= 0) return;
  const int width = gdk_pixbuf_get_width(picture);
  const int height = gdk_pixbuf_get_height(picture);
  cairo_save(cr);
  cairo_rectangle(cr, place.left, place.top, place.Width(), place.Height());
  cairo_clip(cr);
  cairo_translate(cr, place.left, place.top);
  // A 2×3 picture on a 10×30 place scales by 5 and 10, so each picture pixel fills a 5×10 block.
  cairo_scale(cr, static_cast<double>(place.Width()) / width, static_cast<double>(place.Height()) / height);
  gdk_cairo_set_source_pixbuf(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // PAD keeps samples past the picture's edge at its edge colour rather than transparent.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  // SOURCE replaces what lies beneath, alpha included, instead of blending over it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
}

TextColour FromColorRef(std::int32_t color) {
  // 0x00FF8000 gives red 0, green 128/255 and blue 1.
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

void DrawBoldText(cairo_t* cr, GtkWidget* widget, const std::string& text, Point origin, TextColour colour) {
  if (text.empty()) return;
  PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.c_str());
  // The description is copied so that making it bold leaves the widget's context alone.
  PangoFontDescription* font =
      pango_font_description_copy(pango_context_get_font_description(pango_layout_get_context(layout)));
  pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  cairo_save(cr);
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
}
