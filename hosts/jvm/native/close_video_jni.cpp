// The host activity's native method closeVideo, bound by the VM through its exported name.
#include <jni.h>

#include "closeVideo.h"

extern "C" JNIEXPORT void JNICALL Java_com_corvane_gridz_AppActivity_closeVideo(JNIEnv* /*env*/,
                                                                                jclass /*type*/) {
    gridz_close_video();
}
