// The cases every engine runs (engine_cases.mjs), in Firefox ESR through WebDriver BiDi.
import { runEngineCases } from "./engine_cases.mjs";

runEngineCases("firefox");
