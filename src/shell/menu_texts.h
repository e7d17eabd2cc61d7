// The texts of the desktop program's menus and of the windows and questions
// they open, in Japanese (Lang 0) and English (any other Lang). "&" marks the
// key letter of a menu entry.
#pragma once

#include <cstdint>
#include <string>

namespace girdo {

enum class MenuText {
  kFile,
  kOpen,
  kOpenRecent,
  kNoRecentFiles,
  kSave,
  kSaveAs,
  kExport,
  kExportPdf,
  kExportSvg,
  kExportPng,
  kExportCsv,
  kPrint,
  kQuit,
  kEdit,
  kUndo,
  kRedo,
  kClearModel,
  kAnalysis,
  kAnalyse,
  kResultsWindow,
  kStressWindow,
  kInfluenceWindow,
  kUnits,
  kMomentSign,
  kView,
  kEnglish,
  kJapanese,
  kZoom,
  kHelp,
  kMouseActions,
  kAbout,
  // The file dialogs.
  kOpenTitle,
  kSaveAsTitle,
  kSetupFilter,
  // The question before closing with unsaved changes.
  kUnsavedText,
  kUnsavedQuestion,
  kSaveButton,
  kDiscardButton,
  kCancelButton,
  // The message line after Save, and when it fails (%1 the file, and why).
  kSaved,
  kNotSaved,
  // The export dialogs: their titles and file filters, the PNG width
  // question, and the message line after an export (%1 the file, and why).
  kExportPdfTitle,
  kExportSvgTitle,
  kExportPngTitle,
  kExportCsvTitle,
  kPdfFilter,
  kSvgFilter,
  kPngFilter,
  kCsvFilter,
  kPngWidthTitle,
  kPngWidthLabel,
  kExported,
  kNotExported,
  kPrinted,
  kPrintTitle,
  // The stress window before an analysis.
  kStressNeedsAnalysis,
  // The influence window before an analysis.
  kInfluenceNeedsAnalysis,
  // The Mouse Actions window: its two column heads, then the places and what
  // the clicks there do that no hint says.
  kWhere,
  kWhat,
  kPlaceSketchAbove,
  kPlaceSketchOnBeam,
  kPlaceSketchBelow,
  kPlaceSetup,
  kPlaceResultLabels,
  kPlaceDeflection,
  kPlaceShearMoment,
  kActionsInfluence,
  kPlaceMomentSign,
  kPlaceLanguage,
  kPlaceTitle,
  kPlacePictures,
  kPlaceToolWindows,
  kActionsAbove,
  kActionsOnBeam,
  kActionsTitle,
  kActionsPictures,
  kActionsToolWindows,
  // The About window (%1 the data folder).
  kAboutTitle,
  kDataFolder,
  kExamplesFolder,
};

// The text in the language: 0 Japanese, anything else English.
std::string MenuWord(MenuText t, std::int16_t lang);

}  // namespace girdo
