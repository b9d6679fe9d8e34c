#pragma once
// The resource search paths.

class ResourceUtil {
public:
    // Looks names up under "sound", then "res", then the resource root.
    static void initLocal();

    ResourceUtil() = delete;
};
