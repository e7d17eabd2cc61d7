// The envelope of one combination as a page for export and print (A4
// landscape, on white): its name and patterns, the structure (supports,
// springs, hinges, the rigidity strip), then the deflection, shear-force and
// bending-moment envelopes, one above the other on the horizontal scale of
// the results page. Each envelope is a band filled between its largest and
// smallest values, with its peaks labelled with their values and places.
#pragma once

#include <cstddef>
#include <memory>

#include "model/envelope.h"
#include "model/project.h"
#include "model/solution.h"
#include "platform/page.h"

namespace girdo {

// The page of combination `index` of the results, in the language and with
// the moment sign of `view`. It keeps what it draws. Not valid (Page::Valid()
// false) when the results have no such combination.
Page EnvelopePage(const Project& p, std::shared_ptr<const ProjectResults> results,
                  std::size_t index, const ViewSettings& view);

}  // namespace girdo
