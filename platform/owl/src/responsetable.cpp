#include "owl/responsetable.h"

const TResponseEntry* TResponseTable::Find(unsigned number) const {
    for (const TResponseTable* table = this; table; table = table->Base) {
        for (std::size_t i = 0; i < table->Count; ++i) {
            if (table->Entries[i].Number == number)
                return &table->Entries[i];
        }
    }
    return nullptr;
}
