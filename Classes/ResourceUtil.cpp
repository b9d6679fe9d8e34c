/*
 * Adds "res" first and "sound" second, so "sound" is searched first.
 */
#include "ResourceUtil.h"

#include "engine/stage.h"

void ResourceUtil::initLocal() {
    engine::Resources& resources = engine::Stage::get().resources();
    resources.addSearchPath("res", true);
    resources.addSearchPath("sound", true);
}
