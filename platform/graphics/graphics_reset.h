// The graphics library's power-on state, for the machine's reset; programs never see it.
#pragma once

namespace machine::graphics {

// Back to the state before InitGraph: graphics off, every setting at its default.
void ResetGraphicsLibrary();

}  // namespace machine::graphics
