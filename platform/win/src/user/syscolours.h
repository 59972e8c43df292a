// The colours Qt's widgets draw with.
#pragma once

namespace plmr::user {

// Qt's widgets take their palette from the system colours, the one source GDI paints with too,
// whatever palette the desktop offers: the application's style is wrapped in one that gives
// the system colours as its palette. Call once, after the application object is made.
void useSystemColours();

} // namespace plmr::user
