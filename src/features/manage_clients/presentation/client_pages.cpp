/*
 * Registers, for the two client page kinds, the factories that turn a page descriptor into its
 * widget.
 */
#include "features/manage_clients/presentation/client_pages.h"

#include "features/home/pages/page_kinds.h"
#include "features/manage_clients/presentation/client_add_edit.h"
#include "features/manage_clients/presentation/clients_list.h"

namespace qv {

void registerClientPages() {
    PageKinds::registerFactory(PageKinds::ClientsList,
                               [](const PageDescriptor&) { return std::make_unique<ClientsList>(); });
    PageKinds::registerFactory(PageKinds::ClientAddEdit, [](const PageDescriptor& page) {
        // A descriptor without this argument yields an invalid QVariant, which becomes nullopt:
        // the form then opens without an existing client.
        const QVariant existing = page.argument(ClientAddEdit::kExisting);
        return std::make_unique<ClientAddEdit>(existing.isValid() ? std::optional(existing.value<ClientModel>())
                                                                  : std::nullopt);
    });
}

} // namespace qv
