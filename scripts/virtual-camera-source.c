// The video source node of scripts/virtual-camera: a PipeWire stream that a
// program lists as a camera, sending at 15 frames a second the raw YUY2 file
// FRAME (WIDTH x HEIGHT) as it is at that moment, so that a picture written
// there in one move shows from the next frame on, also to programs already
// watching. A frame for which no buffer is free is skipped, never waited
// for: a watcher may close its stream and open a new one at any time.
//   virtual-camera-source FRAME WIDTH HEIGHT NAME
// scripts/virtual-camera builds it with: cc -O2 virtual-camera-source.c
//   $(pkg-config --cflags --libs libpipewire-0.3)
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>

#define FPS 15
#define BUFFERS 8

struct source {
    struct pw_main_loop* loop;
    struct pw_stream* stream;
    struct spa_source* timer;
    const char* frame_file;
    int width, height, stride;
    size_t size;
    unsigned char* frame;
    struct timespec frame_stamp;
};

// Takes the frame file anew when it changed and holds a whole frame; keeps
// the last good frame otherwise.
static void read_frame(struct source* s) {
    struct stat st;
    if (stat(s->frame_file, &st) != 0 || (size_t)st.st_size != s->size) return;
    if (st.st_mtim.tv_sec == s->frame_stamp.tv_sec && st.st_mtim.tv_nsec == s->frame_stamp.tv_nsec)
        return;
    FILE* f = fopen(s->frame_file, "rb");
    if (!f) return;
    if (fread(s->frame, 1, s->size, f) == s->size) s->frame_stamp = st.st_mtim;
    fclose(f);
}

static void on_process(void* data) {
    struct source* s = data;
    struct pw_buffer* b = pw_stream_dequeue_buffer(s->stream);
    if (!b) return; // every buffer is out: this frame is skipped
    struct spa_buffer* buf = b->buffer;
    struct spa_data* d = &buf->datas[0];
    if (d->data && d->maxsize >= s->size) {
        read_frame(s);
        memcpy(d->data, s->frame, s->size);
        d->chunk->offset = 0;
        d->chunk->size = s->size;
        d->chunk->stride = s->stride;
    } else {
        d->chunk->size = 0;
    }
    struct spa_meta_header* h = spa_buffer_find_meta_data(buf, SPA_META_Header, sizeof(*h));
    if (h) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        h->pts = SPA_TIMESPEC_TO_NSEC(&now);
        h->flags = 0;
        h->seq = 0;
        h->dts_offset = 0;
    }
    pw_stream_queue_buffer(s->stream, b);
}

static void on_timeout(void* data, uint64_t expirations) {
    (void)expirations;
    struct source* s = data;
    pw_stream_trigger_process(s->stream);
}

// The clock runs while a watcher streams, and stops when none does.
static void on_state_changed(void* data, enum pw_stream_state old, enum pw_stream_state state,
                             const char* error) {
    (void)old;
    struct source* s = data;
    if (state == PW_STREAM_STATE_ERROR) fprintf(stderr, "stream error: %s\n", error ? error : "");
    struct timespec first = {0, 0}, interval = {0, 0};
    if (state == PW_STREAM_STATE_STREAMING && pw_stream_is_driving(s->stream)) {
        first.tv_nsec = 1;
        interval.tv_nsec = 1000000000L / FPS;
    }
    pw_loop_update_timer(pw_main_loop_get_loop(s->loop), s->timer, &first, &interval, false);
}

// Once the format is agreed: buffers of one whole frame, in memory either
// side can map.
static void on_param_changed(void* data, uint32_t id, const struct spa_pod* param) {
    struct source* s = data;
    if (!param || id != SPA_PARAM_Format) return;
    uint8_t bytes[1024];
    struct spa_pod_builder b = SPA_POD_BUILDER_INIT(bytes, sizeof(bytes));
    const struct spa_pod* params[2];
    params[0] = spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(BUFFERS, 2, 16), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
        SPA_PARAM_BUFFERS_size, SPA_POD_Int((int)s->size), SPA_PARAM_BUFFERS_stride,
        SPA_POD_Int(s->stride), SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd)));
    params[1] = spa_pod_builder_add_object(&b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta,
                                           SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
                                           SPA_PARAM_META_size,
                                           SPA_POD_Int(sizeof(struct spa_meta_header)));
    pw_stream_update_params(s->stream, params, 2);
}

static const struct pw_stream_events stream_events = {
    PW_VERSION_STREAM_EVENTS,
    .process = on_process,
    .state_changed = on_state_changed,
    .param_changed = on_param_changed,
};

static void on_quit(void* data, int signal_number) {
    (void)signal_number;
    struct source* s = data;
    pw_main_loop_quit(s->loop);
}

int main(int argc, char* argv[]) {
    if (argc != 5) {
        fprintf(stderr, "usage: virtual-camera-source FRAME WIDTH HEIGHT NAME\n");
        return 2;
    }
    struct source s = {0};
    s.frame_file = argv[1];
    s.width = atoi(argv[2]);
    s.height = atoi(argv[3]);
    if (s.width <= 0 || s.height <= 0 || s.width > 16384 || s.height > 16384) {
        fprintf(stderr, "virtual-camera-source: bad size %sx%s\n", argv[2], argv[3]);
        return 2;
    }
    s.stride = s.width * 2;
    s.size = (size_t)s.stride * (size_t)s.height;
    s.frame = calloc(1, s.size);
    if (!s.frame) return 1;

    pw_init(&argc, &argv);
    s.loop = pw_main_loop_new(NULL);
    struct pw_loop* loop = pw_main_loop_get_loop(s.loop);
    pw_loop_add_signal(loop, SIGINT, on_quit, &s);
    pw_loop_add_signal(loop, SIGTERM, on_quit, &s);
    s.timer = pw_loop_add_timer(loop, on_timeout, &s);

    s.stream = pw_stream_new_simple(
        loop, argv[4],
        pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_TYPE, "Video",
                          PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_ROLE, "Camera",
                          PW_KEY_NODE_DESCRIPTION, argv[4], NULL),
        &stream_events, &s);

    uint8_t bytes[1024];
    struct spa_pod_builder b = SPA_POD_BUILDER_INIT(bytes, sizeof(bytes));
    const struct spa_pod* params[1];
    params[0] = spa_pod_builder_add_object(
        &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_Id(SPA_VIDEO_FORMAT_YUY2), SPA_FORMAT_VIDEO_size,
        SPA_POD_Rectangle(&SPA_RECTANGLE(s.width, s.height)), SPA_FORMAT_VIDEO_framerate,
        SPA_POD_Fraction(&SPA_FRACTION(FPS, 1)));
    if (pw_stream_connect(s.stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS, params, 1) < 0) {
        fprintf(stderr, "virtual-camera-source: cannot connect the stream\n");
        return 1;
    }
    pw_main_loop_run(s.loop);

    pw_stream_destroy(s.stream);
    pw_main_loop_destroy(s.loop);
    pw_deinit();
    free(s.frame);
    return 0;
}
