// A printer device drawing on one of Qt's paged devices (a PDF writer, a
// printer). The original ends a page with NEWFRAME, while Qt starts the next
// page at once; so a new page begins only when something is drawn after a
// NEWFRAME, and the page a document ends with is not followed by a blank one.
//
// A document that cannot be started, written or finished is dropped, and the
// driver says why in an error box of its own, as a Windows print driver or
// print manager does; the escape that found the failure returns SP_ERROR.
#pragma once

#include <plmr_internal/device.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include <memory>

namespace plmr::drivers {

// A page's size in whole device pixels, rounded from its exact size (Qt's
// own conversion goes through whole points and loses a pixel of A4).
POINT pagePixels(const QPageSize& page, int resolution);

// The page of a layout less its margins, in device pixels.
RECT paintRect(const QPageLayout& layout, int resolution);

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
    // written or printed to, and failure() says why.
    virtual QPagedPaintDevice* openDocument(const std::string& documentName) = 0;
    // Told while the document can still be drawn on that it is being aborted.
    virtual void abortDocument() {}
    // The device goes; what was drawn on it is finished (completed) or dropped.
    // False when a completed document could not be kept; failure() says why.
    virtual bool closeDocument(bool completed) = 0;
    // The error box's text once the document failed; empty while nothing did.
    virtual QString failure() const = 0;
    // The error box's caption: the driver's name.
    virtual QString caption() const = 0;

private:
    // Drops the document after a failure and shows the error box.
    int fail();
    void release();

    QPagedPaintDevice* m_target = nullptr;
    std::unique_ptr<QPainter> m_painter;
    bool m_pageEnded = false;
};

} // namespace plmr::drivers
