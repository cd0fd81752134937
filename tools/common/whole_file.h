// Writing a tool's output so that no half file is ever left: a build step or a user's
// collection is either as it was or complete.
#pragma once

#include <string>
#include <string_view>

namespace taglines::tools {

// Writes `bytes` to a new file beside `path` and renames it onto `path`. A replaced file keeps
// its permissions; a new one gets those open() would give it. Throws std::runtime_error
// ("PATH: reason"), leaving `path` as it was and no temporary file, when that cannot be done.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace taglines::tools
