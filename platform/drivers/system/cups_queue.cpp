#include "cups_queue.h"

#include <QObject>

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace plmr::drivers {

namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

QString fromCups(const char* text) {
    return QString::fromUtf8(text ? text : "");
}

bool succeeded(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

CupsQueue::CupsQueue(std::string name) : m_name(std::move(name)) {}

bool CupsQueue::acceptsJobs() {
    m_reason.clear();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", m_name.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest frees the request.
    const Ipp answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!answer || !succeeded(cupsLastError()))
        return failWithServersReason();
    ipp_attribute_t* accepting =
        ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    if (!accepting || ippGetBoolean(accepting, 0))
        return true;
    const QString message = fromCups(ippGetString(
        ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT), 0, nullptr));
    m_reason = message.isEmpty() ? QObject::tr("The queue does not accept jobs.")
                                 : QObject::tr("The queue does not accept jobs: %1").arg(message);
    return false;
}

bool CupsQueue::print(const std::string& title, const QByteArray& pdf, const std::string& media) {
    m_reason.clear();
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (!media.empty())
        optionCount = cupsAddOption("media", media.c_str(), optionCount, &options);
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, m_name.c_str(), title.c_str(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job <= 0)
        return failWithServersReason();
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, m_name.c_str(), job, title.c_str(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    constexpr qsizetype Chunk = 65536;
    for (qsizetype at = 0; sent && at < pdf.size(); at += Chunk)
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData() + at,
                                    std::size_t(std::min(Chunk, pdf.size() - at))) ==
               HTTP_STATUS_CONTINUE;
    // The server's answer to the document, also after a failed write.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, m_name.c_str());
    if (sent && succeeded(finished))
        return true;
    if (succeeded(finished))
        m_reason = QObject::tr("The document could not be sent to the print service.");
    else
        failWithServersReason();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, m_name.c_str(), job, 0);
    return false;
}

bool CupsQueue::failWithServersReason() {
    const ipp_status_t status = cupsLastError();
    const QString message = fromCups(cupsLastErrorString());
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        m_reason = QObject::tr("The system has no print queue of that name.");
    else if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        m_reason = QObject::tr("The print service cannot be reached: %1").arg(message);
    else if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        m_reason = QObject::tr("The queue does not accept jobs: %1").arg(message);
    else
        m_reason = message.isEmpty() ? QObject::tr("The print service refused the job.") : message;
    return false;
}

} // namespace plmr::drivers
