// The menu texts in both languages (see menu_texts.h).
#include "shell/menu_texts.h"

namespace girdo {

namespace {

// Holds the fixed wording of the menus, dialogs and message lines, and hands out one text at a
// time in the language asked for. MenuWord is the only way in: it gets both wordings from the
// switch in Texts and copies one of them into a string. Nothing is stored or changed, so a call
// depends on its two arguments alone. A text with %1 comes back with the mark still in it, and
// whoever asked must put the value in. The pointers in a pair refer to string literals, which live
// as long as the program, so a pair can be returned by value freely.
struct Pair {
  const char* ja;
  const char* en;
};

// The switch has no default, so a compiler that checks switches over enums can report an entry of
// MenuText that was added without its texts here. Both wordings stand side by side, which keeps
// their key letters, %1 marks and "..." endings easy to compare when one of them changes.
Pair Texts(MenuText t) {
  switch (t) {
    case MenuText::kFile:
      // Japanese words hold no Latin letter to underline, so the key letter follows in
      // parentheses; the English text marks a letter of the word itself. Both use F here, so the
      // same key works in either language.
      return {"ファイル(&F)", "&File"};
    case MenuText::kOpen:
      return {"開く(&O)...", "&Open..."};
    case MenuText::kOpenRecent:
      return {"最近使ったファイル(&R)", "Open &Recent"};
    case MenuText::kNoRecentFiles:
      // No "&": this is a remark that the list is empty, so it has no key letter.
      return {"（なし）", "(none)"};
    case MenuText::kClearRecent:
      return {"一覧を消去(&C)", "&Clear List"};
    case MenuText::kSave:
      return {"上書き保存(&S)", "&Save"};
    case MenuText::kSaveAs:
      return {"名前を付けて保存(&A)...", "Save &As..."};
    case MenuText::kExport:
      return {"エクスポート(&E)", "&Export"};
    case MenuText::kExportPdf:
      return {"PDF(&P)...", "&PDF..."};
    case MenuText::kExportSvg:
      return {"SVG(&S)...", "&SVG..."};
    case MenuText::kExportPng:
      // P is already the letter of the PDF entry, so N is marked in both languages.
      return {"PNG(&N)...", "P&NG..."};
    case MenuText::kExportCsv:
      return {"CSV(&C)...", "&CSV..."};
    case MenuText::kPrint:
      return {"印刷(&P)...", "&Print..."};
    case MenuText::kExportPdfTitle:
      // Titles carry no key letter, unlike the entries above, so a title needs its own text even
      // where the words are close.
      return {"PDF にエクスポート", "Export as PDF"};
    case MenuText::kExportSvgTitle:
      return {"SVG にエクスポート", "Export as SVG"};
    case MenuText::kExportPngTitle:
      return {"PNG にエクスポート", "Export as PNG"};
    case MenuText::kExportCsvTitle:
      return {"結果を CSV にエクスポート", "Export the Results as CSV"};
    case MenuText::kPdfFilter:
      // In a Qt file dialog the pattern in parentheses does the filtering and the words before it
      // are only shown. The pattern must stay the same in both languages.
      return {"PDF ファイル (*.pdf)", "PDF files (*.pdf)"};
    case MenuText::kSvgFilter:
      return {"SVG ファイル (*.svg)", "SVG files (*.svg)"};
    case MenuText::kPngFilter:
      return {"PNG ファイル (*.png)", "PNG files (*.png)"};
    case MenuText::kCsvFilter:
      return {"CSV ファイル (*.csv)", "CSV files (*.csv)"};
    case MenuText::kPngWidthTitle:
      return {"PNG の幅", "PNG Width"};
    case MenuText::kPngWidthLabel:
      return {"画像の幅（ピクセル）：", "Width of the picture in pixels:"};
    case MenuText::kExported:
      // Texts for the message line start with one full-width space in Japanese and two plain
      // spaces in English. Keep that indent in new ones, so that they line up with the others.
      return {"　書き出しました：%1", "  Exported: %1"};
    case MenuText::kNotExported:
      return {"　書き出せませんでした：%1", "  Not exported: %1"};
    case MenuText::kPrinted:
      return {"　印刷しました．", "  Printed."};
    case MenuText::kPrintTitle:
      return {"印刷", "Print"};
    case MenuText::kQuit:
      return {"終了(&Q)", "&Quit"};
    case MenuText::kEdit:
      return {"編集(&E)", "&Edit"};
    case MenuText::kUndo:
      return {"元に戻す(&U)", "&Undo"};
    case MenuText::kRedo:
      return {"やり直し(&R)", "&Redo"};
    case MenuText::kClearModel:
      return {"モデルのクリア(&C)", "&Clear Model"};
    case MenuText::kSupportAtNode:
      return {"節点の支持条件(&S)...", "&Support at Node..."};
    case MenuText::kDistributedLoad:
      return {"分布外力(&D)...", "&Distributed Load..."};
    case MenuText::kRigidity:
      // The English text marks the g because Redo already has R; the Japanese text uses G as well.
      return {"曲げ剛性(&G)...", "Ri&gidity..."};
    case MenuText::kForceAtNode:
      return {"節点の集中外力(&F)...", "&Force at Node..."};
    case MenuText::kAnalysis:
      return {"解析(&A)", "&Analysis"};
    case MenuText::kAnalyse:
      return {"解析実行(&A)", "&Analyse"};
    case MenuText::kResultsWindow:
      return {"数値結果窓(&R)", "&Results Window"};
    case MenuText::kStressWindow:
      return {"応力状態窓(&S)", "&Stress Window"};
    case MenuText::kInfluenceWindow:
      return {"影響線窓(&I)", "&Influence Line Window"};
    case MenuText::kUnits:
      return {"単位(&U)...", "&Units..."};
    case MenuText::kMomentSign:
      // The Ｍ in the Japanese wording is a full-width character, not the key on a keyboard, so the
      // plain M in parentheses carries the mark.
      return {"Ｍ図の正負向きの切り替え(&M)", "&Moment Sign"};
    case MenuText::kView:
      return {"表示(&V)", "&View"};
    case MenuText::kEnglish:
      // The Japanese texts give each language its own name, so a reader of English can find this
      // entry while the menus are in Japanese.
      return {"English(&E)", "&English"};
    case MenuText::kJapanese:
      return {"日本語(&J)", "&Japanese"};
    case MenuText::kZoom:
      return {"拡大率(&Z)", "&Zoom"};
    case MenuText::kZoomIn:
      return {"拡大(&I)", "Zoom &In"};
    case MenuText::kZoomOut:
      return {"縮小(&O)", "Zoom &Out"};
    case MenuText::kHelp:
      return {"ヘルプ(&H)", "&Help"};
    case MenuText::kMouseActions:
      return {"マウス操作(&M)", "&Mouse Actions"};
    case MenuText::kAbout:
      return {"Girdo について(&A)", "&About Girdo"};
    case MenuText::kOpenTitle:
      return {"設定ファイルを開く", "Open Setup File"};
    case MenuText::kSaveAsTitle:
      return {"設定ファイルに名前を付けて保存", "Save Setup File As"};
    case MenuText::kSetupFilter:
      return {"設定ファイル (*.gdo)", "Setup files (*.gdo)"};
    case MenuText::kUnsavedText:
      // "Them" in the three English questions that follow means the changes named here, so a
      // question makes sense only together with this sentence.
      return {"モデルの変更が保存されていません．", "The model has changes that are not saved."};
    case MenuText::kUnsavedQuestion:
      return {"終了する前に保存しますか？", "Save them before closing?"};
    case MenuText::kUnsavedBeforeOpen:
      return {"別のモデルを開く前に保存しますか？", "Save them before opening another model?"};
    case MenuText::kUnsavedBeforeClear:
      return {"モデルをクリアする前に保存しますか？", "Save them before clearing the model?"};
    case MenuText::kSaveButton:
      return {"保存(&S)", "&Save"};
    case MenuText::kDiscardButton:
      // Kept apart from kDiscardCopyButton: the English words are equal, but the Japanese here
      // says "do not save", while the other says "throw away".
      return {"保存しない(&D)", "&Discard"};
    case MenuText::kCancelButton:
      return {"キャンセル", "Cancel"};
    case MenuText::kSaved:
      return {"　保存しました：%1", "  Saved: %1"};
    case MenuText::kNotSaved:
      return {"　保存できませんでした：%1", "  Not saved: %1"};
    case MenuText::kNotSavedTitle:
      return {"保存できません", "Not Saved"};
    case MenuText::kNotSavedQuestion:
      return {"別の名前で保存しますか？", "Save the model under another name?"};
    case MenuText::kSaveAsButton:
      // Same wording as the menu entry kSaveAs in both languages; a change to one should be made
      // to the other.
      return {"名前を付けて保存(&A)...", "Save &As..."};
    case MenuText::kRecoverTitle:
      return {"保存されていないモデル", "Unsaved Model"};
    case MenuText::kRecoverQuestion:
      return {"%1 の保存されていないモデルを復元しますか？", "Restore the unsaved model from %1?"};
    case MenuText::kRecoverFile:
      // Follows kRecoverQuestion, whose model is the "it" meant here. The alternative,
      // kRecoverUnnamed, has no %1, so there is nothing to fill in for a model without a file.
      return {"%1 のモデルを変更したものです．", "It is a changed model of %1."};
    case MenuText::kRecoverUnnamed:
      return {"名前のないモデルです．", "It is a model without a file name."};
    case MenuText::kRestoreButton:
      return {"復元(&R)", "&Restore"};
    case MenuText::kDiscardCopyButton:
      return {"破棄(&D)", "&Discard"};
    case MenuText::kLaterButton:
      return {"後で(&L)", "&Later"};
    case MenuText::kRecovered:
      // %1 stands in the middle of the Japanese sentence and near the end of the English one, so
      // the value has to replace the mark and cannot simply be appended.
      return {"　保存されていなかったモデル（%1）を復元しました．",
              "  Restored the unsaved model from %1."};
    case MenuText::kNodeTitle:
      return {"節点", "Node"};
    case MenuText::kNodeLabel:
      // With 11 as the highest node the English label reads "Node (1 to 11):".
      return {"節点番号（1～%1）：", "Node (1 to %1):"};
    case MenuText::kStressNeedsAnalysis:
      return {"　応力状態は解析の後に表示できます．",
              "  The stress window shows the results of an analysis: analyse first."};
    case MenuText::kInfluenceNeedsAnalysis:
      return {"　影響線は解析の後に表示できます．",
              "  The influence window needs a model that solves: analyse first."};
    case MenuText::kActionsInfluence:
      return {"右クリックで，その節点のＳまたはＭの影響線",
              "Right-Click shows the influence line of S or M at the node."};
    case MenuText::kWhere:
      return {"場所", "Where"};
    case MenuText::kWhat:
      return {"マウス操作", "What the mouse does"};
    case MenuText::kPlaceSketchAbove:
      return {"問題設定窓（はりの上）", "Model sketch, above the beam"};
    case MenuText::kPlaceSketchOnBeam:
      return {"問題設定窓（はりの線上）", "Model sketch, on the beam"};
    case MenuText::kPlaceSketchBelow:
      return {"問題設定窓（はりの下）", "Model sketch, below the beam"};
    case MenuText::kPlaceSetup:
      return {"設定", "Setup"};
    case MenuText::kPlaceResultLabels:
      return {"変位，Ｓ図，Ｍ図，メモ", "Dsplmnt, Shear, Moment, Mssgs"};
    case MenuText::kPlaceDeflection:
      return {"変位の窓", "Deflection area"};
    case MenuText::kPlaceShearMoment:
      return {"Ｓ図とＭ図の窓", "Shear and moment areas"};
    case MenuText::kPlaceMomentSign:
      return {"Ｍ図の横の + と -", "+ and - beside the moment diagram"};
    case MenuText::kPlaceLanguage:
      return {"右下の E / J", "E / J at the bottom right"};
    case MenuText::kPlaceTitle:
      return {"題名", "Title"};
    case MenuText::kPlacePictures:
      return {"写真", "Pictures"};
    case MenuText::kPlaceToolWindows:
      return {"設定用の小窓", "Tool windows"};
    case MenuText::kActionsAbove:
      return {"　クリックで集中外力の設定，右クリックで分布外力の設定",
              "  Click sets concentrated forces, Right-Click a distributed load."};
    case MenuText::kActionsOnBeam:
      return {"　クリックで変位境界条件の設定，右クリックで要素曲げ剛性の設定",
              "  Click sets supports, hinges and springs, Right-Click the rigidity."};
    case MenuText::kActionsTitle:
      return {"　ダブルクリックでスプラッシュ窓", "  Double-Click shows the splash window."};
    case MenuText::kActionsPictures:
      return {"　ダブルクリックで別の写真", "  Double-Click shows three other pictures."};
    case MenuText::kActionsToolWindows:
      return {"　Enter でセット，Esc で閉じる", "  Enter sets, Escape closes."};
    case MenuText::kAboutTitle:
      return {"Girdo について", "About Girdo"};
    case MenuText::kDataFolder:
      return {"データフォルダ：%1", "Data folder: %1"};
    case MenuText::kExamplesFolder:
      return {"例題フォルダ：%1", "Examples: %1"};
  }
  // Reached only by a value that is not an entry of MenuText. Empty texts rather than null
  // pointers, because MenuWord builds a std::string from the result and that must not be done from
  // null.
  return {"", ""};
}

}  // namespace

std::string MenuWord(MenuText t, std::int16_t lang) {
  const Pair p = Texts(t);
  // Only 0 selects Japanese; 1, 2 or a negative number all give English. For kOpen, 0 gives
  // "開く(&O)..." and 1 gives "&Open...".
  return lang == 0 ? p.ja : p.en;
}

}  // namespace girdo
