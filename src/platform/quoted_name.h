// File names and file content in messages. A name can hold any byte but "/"
// and NUL: a line end in it would make what looks like a second message, an
// escape sequence would act on the terminal. Such a name is shown in double
// quotes with its control characters escaped, as `ls --quoting-style=c` shows
// it ("a\nb.gdo", "\033[2J.gdo"); a name without them is shown as it is.
#pragma once

#include <string>
#include <string_view>

namespace girdo {

// `text` with every control character (the C0 controls, DEL, the C1 controls)
// and every byte that is not part of valid UTF-8 escaped as C does (\n, \t,
// \033, \302\233), and a backslash or double quote doubled as \\ and \" when
// anything is escaped; unchanged when there is nothing to escape.
std::string EscapedControls(std::string_view text);

// A file name for a message: as it is, or in double quotes and escaped
// (see above) when it holds a character that needs escaping.
std::string QuotedName(std::string_view name);

}  // namespace girdo
