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
  kClearRecent,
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
  kSupportAtNode,
  kDistributedLoad,
  kRigidity,
  kForceAtNode,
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
  kZoomIn,
  kZoomOut,
  kHelp,
  kMouseActions,
  kAbout,
  // The file dialogs.
  kOpenTitle,
  kSaveAsTitle,
  kSetupFilter,
  // The question before closing, or before replacing or clearing the model,
  // with unsaved changes.
  kUnsavedText,
  kUnsavedQuestion,
  kUnsavedBeforeOpen,
  kUnsavedBeforeClear,
  kSaveButton,
  kDiscardButton,
  kCancelButton,
  // The message line after Save, and when it fails (%1 the file, and why);
  // the dialog of a failed save.
  kSaved,
  kNotSaved,
  kNotSavedTitle,
  kNotSavedQuestion,
  kSaveAsButton,
  // The question at start-up about a copy a program left unsaved (%1 when it
  // was written, or the file it belonged to), and the message line after it.
  kRecoverTitle,
  kRecoverQuestion,
  kRecoverFile,
  kRecoverUnnamed,
  kRestoreButton,
  kDiscardCopyButton,
  kLaterButton,
  kRecovered,
  // The node question of the Edit menu's tool windows (%1 the highest node).
  kNodeTitle,
  kNodeLabel,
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
