// Objects new to the motion-vector pass: the screen motion of the camera alone, as they have no earlier pose.
@shader Hidden/KVP/MotionVectorNewObj
@pass
@vertex
layout(location = 0) in vec3 position;
uniform mat4 hostViewProjection, hostObjectToWorld, engine_MatrixPreviousVP;
out vec4 current;
out vec4 previous;
void main() {
    vec4 world = hostObjectToWorld * vec4(position, 1.0);
    current = hostViewProjection * world;
    previous = engine_MatrixPreviousVP * world;
    gl_Position = current;
}
@fragment
in vec4 current;
in vec4 previous;
out vec4 color;
void main() {
    vec2 motion = (current.xy / current.w - previous.xy / max(previous.w, 1e-4)) * 0.5;
    color = vec4(motion, 0.0, 1.0);
}
