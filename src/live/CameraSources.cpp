#include "live/CameraSources.h"

#include <cstring>
#include <gst/gst.h>
#include <mutex>

namespace {

constexpr const char* kPipeWireSource = "pipewiresrc";
constexpr const char* kCopyProperty = "always-copy";

// The newest PipeWire source, while it exists. Sources are added from the
// main thread or from a streaming thread (when QtMultimedia swaps one in).
GWeakRef newestSource;

bool isPipeWireSource(GstElement* element) {
    GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
    const char* name = factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : nullptr;
    return name && std::strcmp(name, kPipeWireSource) == 0;
}

// The reader and the picker show each frame as it comes.
GstPadProbeReturn withoutTimes(GstPad*, GstPadProbeInfo* info, gpointer) {
    auto* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_BUFFER_PTS(buffer) = GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

// Runs for every element added to any bin of the process, before the bin
// starts it.
gboolean onElementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2) return TRUE;
    auto* element = static_cast<GstElement*>(g_value_get_object(&values[1]));
    if (!isPipeWireSource(element)) return TRUE;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), kCopyProperty))
        g_object_set(element, kCopyProperty, TRUE, nullptr);
    // The source's clock stops while the source rests.
    GST_OBJECT_FLAG_UNSET(element, GST_ELEMENT_FLAG_PROVIDE_CLOCK);
    if (GstPad* pad = gst_element_get_static_pad(element, "src")) {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, withoutTimes, nullptr, nullptr);
        gst_object_unref(pad);
    }
    g_weak_ref_set(&newestSource, element);
    return TRUE; // stay installed
}

// Calls change on the newest source while it is still in a pipeline.
template <typename Change> void withNewestSource(Change change) {
    auto* source = static_cast<GstElement*>(g_weak_ref_get(&newestSource));
    if (!source) return;
    if (GstObject* parent = gst_object_get_parent(GST_OBJECT(source))) {
        change(source);
        gst_object_unref(parent);
    }
    gst_object_unref(source);
}

} // namespace

void prepareCameraSources() {
    static std::once_flag once;
    std::call_once(once, [] {
        gst_init(nullptr, nullptr);
        g_weak_ref_init(&newestSource, nullptr);
        const guint signal = g_signal_lookup("element-added", GST_TYPE_BIN);
        g_signal_add_emission_hook(signal, 0, onElementAdded, nullptr, nullptr);
    });
}

void restCameraSource() {
    withNewestSource([](GstElement* source) {
        if (gst_element_is_locked_state(source)) return;
        // Locked, the pipeline's own state changes leave it closed.
        gst_element_set_locked_state(source, TRUE);
        gst_element_set_state(source, GST_STATE_NULL);
    });
}

void wakeCameraSource() {
    withNewestSource([](GstElement* source) {
        if (!gst_element_is_locked_state(source)) return;
        gst_element_set_locked_state(source, FALSE);
        gst_element_sync_state_with_parent(source);
    });
}
