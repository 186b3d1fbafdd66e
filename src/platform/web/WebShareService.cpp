#include "platform/web/WebShareService.h"

#include <emscripten.h>

#include "platform/app/Log.h"

namespace engine {

namespace {
// The share sheet takes the image as a file where the browser can share files, else the
// texts alone and the image is downloaded; a browser without one downloads the image.
EM_JS(void, WebShare, (const char* path, const char* subject, const char* text), {
    var file = null;
    var name = '';
    var where = UTF8ToString(path);
    if (where) {
        try {
            name = where.split('/').pop();
            file = new File([FS.readFile(where)], name, { type: 'image/png' });
        } catch (e) {
            err('Shared file ' + where + ' not read: ' + e);
        }
    }
    var download = function() {
        if (!file) return;
        var link = document.createElement('a');
        link.href = URL.createObjectURL(file);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    };
    var data = { title: UTF8ToString(subject), text: UTF8ToString(text) };
    if (!navigator.share) return download();
    if (file && navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
    else download();
    navigator.share(data).catch(function(e) {
        if (e.name !== 'AbortError') err('Share not completed: ' + e.message);
    });
});
} // namespace

void WebShareService::Share(const ShareRequest& request)
{
    WebShare(request.file.string().c_str(), request.subject.c_str(), request.text.c_str());
    Log::Message("Shared \"" + request.subject + "\" through the browser");
}

} // namespace engine
