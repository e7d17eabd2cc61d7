// The results file Girdo.dat: the input in two sections commented out with "%",
// then two result rows per element. Headers follow the language; CR LF; columns
// placed with Tab(n).
#pragma once

#include "model/element_results.h"
#include "model/session.h"
#include "platform/text_file.h"

namespace girdo {

// Sections 1 and 2 and the head of section 3.
void WriteResultsFileHeader(const Session& s, TextFileWriter& file);

// The two result rows of element e. Every real is rounded to single precision.
void WriteResultsFileElement(int e, const ElementWork& w, TextFileWriter& file);

}  // namespace girdo
