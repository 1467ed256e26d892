#pragma once

namespace qorn {

// Registers the meta game's scene-persistent services (the saved account, the meta clock, the store
// and the advert manager) as singleton types, so the start-up scene's builder makes them from their
// templates and the soft restart reaches them.
void RegisterMetaServices();

} // namespace qorn
