// NLIST: the view dialog's list box, whose lines can be copied to the clipboard and printed.
#ifndef NLIST_H
#define NLIST_H

#include <owl.h>

class TNewListBox : public TListBox {
public:
    TNewListBox(TWindowsObject* AParent, int ResourceId, TModule* AModule = nullptr);

    // Appends the lines of string, one item per line feed; returns 1.
    int AddPage(const char* string);
    // All items, each followed by a line feed, onto the clipboard; 0 when nothing was tried.
    // The confirmation's owner is the dialog's window, not the list's own HWindow.
    int Copy(unsigned dialogWindow);
    // All items on the default printer under four blank lines; 0 when it cannot be used.
    int Print(unsigned dialogWindow);

private:
    // Item i, cut to size - 1 characters; empty when the list has no such item.
    void readItem(int i, char* item, std::size_t size);
};

#endif
