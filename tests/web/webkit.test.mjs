// The cases every engine runs (engine_cases.mjs), in WebKitGTK through W3C WebDriver, under Xvfb.
import { runEngineCases } from "./engine_cases.mjs";

runEngineCases("webkit");
