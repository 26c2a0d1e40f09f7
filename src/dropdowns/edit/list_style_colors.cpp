/*
 * Looks up fixed colours for the list drop-downs. Style_Colors_Of picks one row by component style
 * and copies it into the result, which also names a selection colour style. That name can be
 * handed to Selection_Colors_Of for its line and selection colours. Both return a default result
 * with Apply false when they have nothing to give, so a caller must test Apply before using the
 * colours.
 */
#include "dropdowns/edit/list_style_colors.h"

namespace list_rows {

Style_Colors Style_Colors_Of(TDUDStyle Style, bool Office2010) {
  // The rows below are filled by position, so a field moved or inserted here shifts the colours of
  // each style.
  struct Row {
    TColor Header, HeaderTo, Font;
    TSelectionColorStyle Selection;
    TColor Line, FixedLine, Selected, SelectedText;
  };
  Row r{};
  switch (Style) {
    case tsOffice2003Blue:
      r = {0xD68759, 0x933803, 0xFFFFFF, scOffice2007, 0x962D00, 0x962D00, clNone, 0};
      break;
    case tsOffice2003Silver:
      r = {0xBDA4A5, 0x957475, clNone, scOffice2007, 0x947C7C, 0x947C7C, clNone, 0};
      break;
    case tsOffice2003Olive:
      r = {0x82C0AF, 0x447A63, clNone, scOffice2007, 0x588060, 0x588060, clNone, 0};
      break;
    case tsOffice2003Classic:
      r = {0x808080, 0x808080, clNone, scOffice2007, 0x808080, 0x808080, clNone, 0};
      break;
    case tsOffice2007Luna:
      r = {0xFFEFE3, 0xFFD2AF, 0x723708, scOffice2007, 0xFFD2AF, 0xFFD2AF, clNone, 0};
      break;
    case tsOffice2007Obsidian:
      r = {0xF2F1F0, 0xC9C2BD, 0x433C37, scOffice2007, 0x5C534C, 0x5C534C, clNone, 0};
      break;
    case tsWindowsXP:
      // Selection_Colors_Of gives nothing for scCustom, so a row with it has to bring its own
      // selection and text colours in the last two places.
      r = {clBtnFace, clBtnFace, 0x000000, scCustom, 0xC0C0C0, 0x000000, clHighlight, clHighlightText};
      break;
    case tsWhidbey:
      r = {0xEBEEEF, 0x7E9898, 0xFFFFFF, scOffice2007, 0x962D00, 0x962D00, clNone, 0};
      break;
    case tsOffice2007Silver:
      r = {0xF8F7F6, 0xE8E0DB, 0x8B4215, scOffice2007, 0x74706F, 0x74706F, clNone, 0};
      break;
    case tsWindowsVista:
      r = {0xFFFDF9, 0xFFFAF0, 0x000000, scWindowsVista, 0xFCF2DA, 0xFCF2DA, clNone, 0};
      break;
    case tsWindows7:
      r = {0xFDFBFA, 0xFDF3EB, 0x000000, scWindows7, 0xFBD6B8, 0xFBD6B8, clNone, 0};
      break;
    case tsTerminal:
      r = {clBtnFace, clBtnFace, 0x000000, scCustom, 0x808080, 0x808080, clHighlight, clHighlightText};
      break;
    case tsOffice2010Blue:
      // Returns before the row is filled, so Apply stays false and the caller's colours are left
      // alone.
      if (!Office2010) return {};
      r = {0xEDDBCD, clNone, 0x5B391E, scCustom, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF, 0};
      break;
    case tsOffice2010Silver:
      if (!Office2010) return {};
      r = {0xEDE9E5, clNone, 0x5B391E, scCustom, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF, 0};
      break;
    case tsOffice2010Black:
      if (!Office2010) return {};
      r = {0x828282, clNone, 0xD7D7D6, scCustom, 0xEEDDCF, 0xEEDDCF, 0x6CD0FF, 0};
      break;
    default:
      return {};
  }
  Style_Colors c;
  c.Apply = true;
  c.HeaderColor = r.Header;
  c.HeaderColorTo = r.HeaderTo;
  c.HeaderFontColor = r.Font;
  c.Selection = r.Selection;
  c.LineColor = r.Line;
  c.FixedLineColor = r.FixedLine;
  c.SelectionColor = r.Selected;
  c.SelectionTextColor = r.SelectedText;
  return c;
}

Selection_Colors Selection_Colors_Of(TSelectionColorStyle Style) {
  switch (Style) {
    case scOffice2007:
      // In order: Apply, line, fixed line, selection. The line colours differ from those in the
      // component style rows, so it matters which of the two results is applied last.
      return {true, 0xF1EDEB, 0xD1BBA4, 0x5EC1F1};
    case scWindowsVista:
    case scWindows7:
      return {true, 0xECECF0, 0xD4D2D1, 0xEACAB6};
    default:
      return {};
  }
}

}  // namespace list_rows
