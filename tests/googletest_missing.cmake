message(FATAL_ERROR "The unit tests were not built: GoogleTest was not found when the project "
                    "was configured. Install libgtest-dev and configure again.")
