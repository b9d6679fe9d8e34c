# Who the project is, said once: the homepage (the metainfo's URLs, the package's Homepage, the
# screenshots' place) and the maintainer (the package and its changelog).
set(GRIDZ_HOMEPAGE "https://gridz.corvane.com")
set(GRIDZ_MAINTAINER "Gridz developers <gridz@corvane.com>")
# The package's version is VERSION-REVISION; a new package of the same release raises REVISION.
set(GRIDZ_PACKAGE_REVISION 1)
