// A printer device drawing on one of Qt's paged devices (a PDF writer, a
// printer). The original ends a page with NEWFRAME, while Qt starts the next
// page at once; so a new page begins only when something is drawn after a
// NEWFRAME, and the page a document ends with is not followed by a blank one.
#pragma once

#include "gdi/device.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <memory>

namespace plmr::drivers {

// A page's size in whole device pixels, rounded from its exact size (Qt's
// own conversion goes through whole points and loses a pixel of A4).
POINT pagePixels(const QPageSize& page, int resolution);

class PagedDevice : public gdi::Device {
public:
    int startDoc(const std::string& documentName) override;
    int newFrame() override;
    int endDoc() override;
    // An aborted document is dropped: no file is left, no job printed.
    int abortDoc() override;
    QPainter* painter() override;

protected:
    // Finishes a document that was started but never ended, so what was
    // printed is kept; derived devices call it from their destructors.
    void finishOpenDocument();

    // Makes the device for a document of that name; null when it cannot be
    // written or printed to.
    virtual QPagedPaintDevice* openDocument(const std::string& documentName) = 0;
    // Told while the document can still be drawn on that it is being aborted.
    virtual void abortDocument() {}
    // The device goes; what was drawn on it is finished (or dropped when aborted).
    virtual void closeDocument(bool completed) = 0;

private:
    QPagedPaintDevice* m_target = nullptr;
    std::unique_ptr<QPainter> m_painter;
    bool m_pageEnded = false;
};

} // namespace plmr::drivers
